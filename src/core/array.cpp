/*
 * Turns failures detected by the array templates into exceptions, so none of these functions
 * returns to its caller. A bad index or a wrong state becomes an ArrayError, while a failed
 * creation becomes a RunStop carrying its default exit status.
 */
#include "core/array.hpp"

#include <sstream>

#include "core/run_stop.hpp"

namespace q5::detail {

void array_index_failure(const char* name, int rank, const int* index, const int* extent) {
  std::ostringstream text;
  text << "array " << (name && *name ? name : "(unnamed)") << " index (";
  // The comma goes before each entry but the first, so indices 3 and 7 print as 3,7.
  for (int d = 0; d < rank; ++d) text << (d ? "," : "") << index[d];
  text << ") outside its bounds (";
  for (int d = 0; d < rank; ++d) text << (d ? "," : "") << "1:" << extent[d];
  text << ")";
  throw ArrayError(text.str());
}

void array_creation_failure(const char* name, int rank, const int* extent, const char* what) {
  std::ostringstream text;
  text << "Cannot create array " << (name && *name ? name : "(unnamed)") << " with extents (";
  for (int d = 0; d < rank; ++d) text << (d ? "," : "") << extent[d];
  text << "): " << what;
  throw RunStop(text.str());
}

void array_state_failure(const char* name, const char* what) {
  throw ArrayError(std::string("array ") + (name && *name ? name : "(unnamed)") + " " + what);
}

}  // namespace q5::detail
