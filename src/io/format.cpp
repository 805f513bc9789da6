/*
 * Parses a format text into a tree of nodes, then walks that tree to turn a list of values into
 * records. The constructor runs the parser, which refuses bad text before any output, and works
 * out where control resumes when values remain. A write then creates a fresh executor, which holds
 * the item index, the scale factor and the record being built, sends values to the edit functions
 * and passes finished lines to a sink. A write leaves the tree unchanged, so one parsed format can
 * serve many writes.
 */
#include "io/format.hpp"

#include <cctype>

#include "io/edit_descriptors.hpp"
#include "io/text_file.hpp"

namespace q5::io {

enum class Op : std::uint8_t { I, F, E, ES, G, L, A, X, T, TL, TR, Slash, Colon, Scale, Literal, Group };

// Children are held by value, so copying a root copies the whole tree, which the copy constructor
// of Format relies on. The repeat is at least 1 because the parser refuses a count of 0.
struct Format::Node {
  Op op = Op::Group;
  int repeat = 1;
  int w = -1;  // width; -1 for a bare A
  int d = 0;   // decimals, or m of Iw.m (-1: none)
  int e = 0;   // exponent digits (0: none given)
  int n = 0;   // count of X, position of T, TL, TR, factor of P
  std::string literal;
  std::vector<Node> children;
  bool has_data = false;  // a data descriptor somewhere inside (groups)
};

namespace {

bool is_data(Op op) {
  return op == Op::I || op == Op::F || op == Op::E || op == Op::ES || op == Op::G || op == Op::L || op == Op::A;
}

// Recursive-descent parser over the format text, skipping blanks outside
// quoted literals.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Format::Node parse() {
    if (text_.size() > Format::kMaxLength) fail("a format of at most 20000 characters");
    skip_blanks();
    expect('(');
    Format::Node root;
    root.op = Op::Group;
    parse_list(root, 1);
    skip_blanks();
    if (pos_ != text_.size()) fail("the end of the format after its closing parenthesis");
    return root;
  }

 private:
  [[noreturn]] void fail(const std::string& expected) const {
    std::string found = pos_ < text_.size() ? "'" + std::string(1, text_[pos_]) + "'" : "the end of the text";
    throw FormatError("Invalid format \"" + std::string(text_) + "\" at column " + std::to_string(pos_ + 1) +
                      ": expected " + expected + ", found " + found);
  }

  void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  // Moves pos_ past blanks, so after a call text_[pos_] is the character just seen. It returns
  // upper case, which makes descriptor letters case-insensitive, and '\0' at the end, which
  // matches no descriptor.
  char peek() {
    skip_blanks();
    return pos_ < text_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_]))) : '\0';
  }
  void expect(char c) {
    if (peek() != c) fail(std::string("'") + c + "'");
    ++pos_;
  }
  bool digit_next() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

  // Blanks between digits are skipped too, so "F1 0.3" has width 10. Testing against high after
  // each digit keeps v from overflowing on a long digit string and puts the error column on the
  // digit that went too far.
  int number(int low, int high, const char* what) {
    if (!digit_next()) fail(what);
    long long v = 0;
    while (digit_next()) {
      v = v * 10 + (text_[pos_] - '0');
      if (v > high) fail(std::string(what) + " of at most " + std::to_string(high));
      ++pos_;
    }
    if (v < low) fail(std::string(what) + " of at least " + std::to_string(low));
    return static_cast<int>(v);
  }

  // Entered just after '(' and left just after the matching ')'. The outer parentheses are level
  // 1; the depth limit also bounds the recursion of run_list() over the finished tree.
  void parse_list(Format::Node& group, int depth) {
    if (depth > Format::kMaxDepth) fail("at most 16 levels of parentheses");
    if (peek() == ')') {
      ++pos_;
      return;
    }
    while (true) {
      Format::Node node = parse_item(depth);
      const Op op = node.op;
      // The flag rises one level at a time as nested lists return, so the root ends up knowing
      // whether the format can take an item at all.
      if (is_data(op) || (op == Op::Group && node.has_data)) group.has_data = true;
      group.children.push_back(std::move(node));
      const char c = peek();
      if (c == ',') {
        ++pos_;
        if (peek() == ')') fail("an edit descriptor after ','");
        continue;
      }
      if (c == ')') {
        ++pos_;
        return;
      }
      // A comma may be left out after kP and around / and :.
      if (op == Op::Scale || op == Op::Slash || op == Op::Colon || c == '/' || c == ':') continue;
      // "A/A" needs no comma, but "A2/A" ends here: the character after A is the 2, not the slash.
      fail("',' or ')'");
    }
  }

  void literal(Format::Node& node) {
    // Reads text_ directly instead of through peek(), so blanks and lower case inside the quotes
    // are kept.
    const char quote = text_[pos_++];
    node.op = Op::Literal;
    while (true) {
      if (pos_ >= text_.size()) fail(std::string("the closing ") + quote);
      if (text_[pos_] == quote) {
        // A doubled quote stands for one: 'it''s' gives it's. The other kind of quote is an
        // ordinary character here.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
          node.literal.push_back(quote);
          pos_ += 2;
          continue;
        }
        ++pos_;
        return;
      }
      node.literal.push_back(text_[pos_++]);
    }
  }

  // w.d of F, E, ES, G; w is at least min_w.
  void width_and_decimals(Format::Node& node, int min_w, bool exponent_allowed) {
    node.w = number(min_w, Format::kMaxWidth, "a field width");
    expect('.');
    node.d = number(0, Format::kMaxDecimals, "a number of decimals");
    if (exponent_allowed && peek() == 'E') {
      ++pos_;
      // The limit of 9 digits matters to edit_exponent(), which computes 10^e in an int: 10^9
      // fits, 10^10 would not.
      node.e = number(1, Format::kMaxExponentDigits, "a number of exponent digits");
    }
  }

  Format::Node parse_item(int depth) {
    Format::Node node;
    const char c = peek();
    if (c == '\'' || c == '"') {
      literal(node);
      return node;
    }
    if (c == ':') {
      ++pos_;
      node.op = Op::Colon;
      return node;
    }
    // A signed number is only the factor of kP.
    bool negative = false;
    bool sign = false;
    if (c == '-' || c == '+') {
      negative = c == '-';
      sign = true;
      ++pos_;
    }
    // -1 means that no number was written, which must stay distinct from 0: 0P is a valid scale
    // factor, while a zero repeat count is refused once P has been ruled out.
    int count = -1;
    if (digit_next()) count = number(0, Format::kMaxRepeat, "a repeat count");
    const char k = peek();
    if (k == 'P') {
      if (count < 0) fail("a scale factor before P");
      if (count > Format::kMaxScale) fail("a scale factor of at most 99");
      ++pos_;
      node.op = Op::Scale;
      node.n = negative ? -count : count;
      return node;
    }
    if (sign) fail("'P' after a signed scale factor");
    if (count == 0) fail("a repeat count of at least 1");
    const int repeat = count < 0 ? 1 : count;
    if (k == '(') {
      ++pos_;
      node.op = Op::Group;
      node.repeat = repeat;
      parse_list(node, depth + 1);
      return node;
    }
    if (k == '/') {
      ++pos_;
      node.op = Op::Slash;
      node.repeat = repeat;
      return node;
    }
    if (k == 'X') {
      if (count < 0) fail("a count before X");
      ++pos_;
      node.op = Op::X;
      node.n = count;
      return node;
    }
    // Remembers the descriptor letter so that the default case can report its column. At the end
    // of the text the step below goes past the last character, and the default case undoes that as
    // well.
    const std::size_t at = pos_;
    ++pos_;
    node.repeat = repeat;
    switch (k) {
      case 'I':
        node.op = Op::I;
        node.w = number(0, Format::kMaxWidth, "a field width");
        node.d = -1;
        if (peek() == '.') {
          ++pos_;
          // The bound also protects the 160-character field in edit_integer(), which has to hold a
          // sign and up to 100 zero-padded digits.
          node.d = number(0, Format::kMaxDecimals, "a minimum number of digits");
          if (node.w > 0 && node.d > node.w) fail("a minimum number of digits no larger than the width");
        }
        return node;
      case 'F':
        node.op = Op::F;
        width_and_decimals(node, 0, false);
        return node;
      case 'E':
        if (peek() == 'S') {
          ++pos_;
          node.op = Op::ES;
        } else {
          node.op = Op::E;
        }
        width_and_decimals(node, 1, true);
        // With d = 0 and no scale factor there would be no significant digit to write. ES has its
        // one digit before the point, so ES8.0 is accepted.
        if (node.op == Op::E && node.d < 1) fail("at least one digit in an E descriptor");
        return node;
      case 'G':
        node.op = Op::G;
        width_and_decimals(node, 1, true);
        if (node.d < 1) fail("at least one significant digit in a G descriptor");
        return node;
      case 'L':
        node.op = Op::L;
        node.w = number(1, Format::kMaxWidth, "a field width");
        return node;
      case 'A':
        node.op = Op::A;
        node.w = digit_next() ? number(1, Format::kMaxWidth, "a field width") : -1;
        return node;
      case 'T':
        if (count >= 0) fail("no repeat count before T");
        node.repeat = 1;
        if (peek() == 'L') {
          ++pos_;
          node.op = Op::TL;
        } else if (peek() == 'R') {
          ++pos_;
          node.op = Op::TR;
        } else {
          node.op = Op::T;
        }
        node.n = number(1, Format::kMaxPosition, "a column");
        return node;
      default:
        pos_ = at;
        fail("an edit descriptor (I, F, E, ES, G, L, A, X, T, TL, TR, P, /, :, a quoted text or a group)");
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// The record being built and the position of the next character in it.
struct RecordBuffer {
  std::string line;
  std::size_t pos = 0;
  std::string field;  // scratch for one edited value

  void put(std::string_view s) {
    if (pos == line.size()) {
      line.append(s);
    } else {
      // Blanks are filled in only when something is put, so a move past the end costs nothing by
      // itself. After "ABC", T2 and 'X' give "AXC"; after "ABC", T6 and 'X' give "ABC  X".
      if (pos > line.size()) line.resize(pos, ' ');
      const std::size_t end = pos + s.size();
      if (end > line.size()) line.resize(end, ' ');
      line.replace(pos, s.size(), s);
    }
    pos += s.size();
  }
};

template <class Sink>
class Executor {
 public:
  Executor(const Format& format, std::span<const Item> items, Sink& sink)
      : format_(format), items_(items), sink_(sink) {}

  bool items_left() const { return next_ < items_.size(); }

  // Carries out the nodes from `start` on; false once format control stops.
  bool run_list(const std::vector<Format::Node>& list, std::size_t start) {
    // A start other than 0 is used only for the top-level list on reversion. A false result means
    // the items have run out, and it passes up through all enclosing groups to end the write.
    for (std::size_t i = start; i < list.size(); ++i) {
      const Format::Node& node = list[i];
      switch (node.op) {
        case Op::Group:
          for (int r = 0; r < node.repeat; ++r) {
            if (!items_left()) return false;  // no pass of a group begins without items
            if (!run_list(node.children, 0)) return false;
          }
          break;
        case Op::I:
        case Op::F:
        case Op::E:
        case Op::ES:
        case Op::G:
        case Op::L:
        case Op::A:
          for (int r = 0; r < node.repeat; ++r) {
            if (!items_left()) return false;
            edit(node, items_[next_++]);
          }
          break;
        case Op::Colon:
          // Stops trailing separators: (3(I2,:,',')) of 1 and 2 gives " 1, 2", with no comma after
          // the last value.
          if (!items_left()) return false;
          break;
        case Op::Slash:
          // The first pass closes the current record and further ones add empty records, so
          // 'A',2/,'B' gives "A", "" and "B".
          for (int r = 0; r < node.repeat; ++r) end_record();
          break;
        case Op::X:
        case Op::TR:
          buffer_.pos += static_cast<std::size_t>(node.n);
          break;
        case Op::T:
          // Columns count from 1 in the format and from 0 in the buffer.
          buffer_.pos = static_cast<std::size_t>(node.n - 1);
          break;
        case Op::TL:
          buffer_.pos = buffer_.pos > static_cast<std::size_t>(node.n) ? buffer_.pos - static_cast<std::size_t>(node.n) : 0;
          break;
        case Op::Scale:
          scale_ = node.n;
          break;
        case Op::Literal:
          buffer_.put(node.literal);
          break;
      }
    }
    return true;
  }

  void end_record() {
    // The line is cleared right after the call, so a sink must copy or write it before returning.
    sink_(buffer_.line);
    buffer_.line.clear();
    buffer_.pos = 0;
  }

 private:
  [[noreturn]] void mismatch(const Format::Node& node, const Item& item) const {
    static const char* kinds[] = {"an integer", "a real", "a logical", "a text"};
    static const char* ops[] = {"I", "F", "E", "ES", "G", "L", "A"};
    // next_ was already advanced when the item was taken, so it is the item's number counted from
    // 1.
    throw FormatError("Format \"" + format_.text() + "\": item " + std::to_string(next_) + " is " +
                      kinds[static_cast<int>(item.kind())] + ", which the " + ops[static_cast<int>(node.op)] +
                      " descriptor cannot write");
  }

  void edit(const Format::Node& node, const Item& item) {
    std::string& f = buffer_.field;
    f.clear();
    const Item::Kind kind = item.kind();
    try {
      switch (node.op) {
        case Op::I:
          if (kind != Item::Kind::Integer) mismatch(node, item);
          edit_integer(f, item.integer(), node.w, node.d);
          break;
        case Op::F:
          if (kind != Item::Kind::Real) mismatch(node, item);
          edit_fixed(f, item.real(), node.w, node.d, scale_);
          break;
        case Op::E:
        case Op::ES:
          if (kind != Item::Kind::Real) mismatch(node, item);
          edit_exponent(f, item.real(), node.w, node.d, node.e, scale_, node.op == Op::ES);
          break;
        case Op::G:
          if (kind == Item::Kind::Real) {
            // The scale factor acts only when the value needs exponent form. With 3P, G10.1 writes
            // 5.0 in fixed form but throws for 5000.0, so such an error depends on the data.
            edit_general(f, item.real(), node.w, node.d, node.e, scale_);
          } else if (kind == Item::Kind::Integer) {
            edit_integer(f, item.integer(), node.w);
          } else if (kind == Item::Kind::Logical) {
            edit_logical(f, item.logical(), node.w);
          } else {
            edit_text(f, item.text(), node.w);
          }
          break;
        case Op::L:
          if (kind != Item::Kind::Logical) mismatch(node, item);
          edit_logical(f, item.logical(), node.w);
          break;
        case Op::A:
          if (kind != Item::Kind::Text) mismatch(node, item);
          edit_text(f, item.text(), node.w);
          break;
        default:
          break;
      }
    } catch (const std::invalid_argument& e) {
      // Adds the format text to the scale factor error of edit_exponent(). A FormatError from
      // mismatch() is a runtime_error, not an invalid_argument, and passes through unchanged.
      throw FormatError("Format \"" + format_.text() + "\": " + e.what());
    }
    buffer_.put(f);
  }

  const Format& format_;
  std::span<const Item> items_;
  Sink& sink_;
  std::size_t next_ = 0;
  int scale_ = 0;
  RecordBuffer buffer_;
};

}  // namespace

Format::Format(std::string_view text) : text_(text), root_(std::make_unique<Node>(Parser(text).parse())) {
  // Control reverts to the last top-level group, or to the start.
  reversion_ = 0;
  for (std::size_t i = 0; i < root_->children.size(); ++i) {
    if (root_->children[i].op == Op::Group) reversion_ = i;
  }
  // Reversion runs from that group to the end of the list, so later nodes count too: in
  // (I4,('x'),A) control returns to node 1 and the A still takes items.
  for (std::size_t i = reversion_; i < root_->children.size(); ++i) {
    const Node& n = root_->children[i];
    if (is_data(n.op) || (n.op == Op::Group && n.has_data)) reversion_has_data_ = true;
  }
}

// Defaulted here, where Node is complete, because the unique_ptr needs its definition to delete
// it. A moved-from Format has a null root_ and may only be destroyed or assigned to.
Format::~Format() = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;
Format::Format(const Format& other)
    : text_(other.text_),
      root_(std::make_unique<Node>(*other.root_)),
      reversion_(other.reversion_),
      reversion_has_data_(other.reversion_has_data_) {}
Format& Format::operator=(const Format& other) {
  // The copy is finished before anything is replaced, so a failed allocation leaves this object as
  // it was.
  if (this != &other) *this = Format(other);
  return *this;
}

template <class Sink>
void Format::run(std::span<const Item> items, Sink&& sink) const {
  // Checked before the first pass, so no record reaches the sink in this case.
  if (!items.empty() && !root_->has_data) {
    throw FormatError("Format \"" + text_ + "\" has no data descriptor for its " + std::to_string(items.size()) +
                      " items");
  }
  Executor<std::remove_reference_t<Sink>> exec(*this, items, sink);
  bool going = exec.run_list(root_->children, 0);
  while (going && exec.items_left()) {
    // Guarantees that the loop ends: with data in the repeated part, each round takes at least one
    // item. Without it, (I4,('x')) given two integers would repeat 'x' forever.
    if (!reversion_has_data_) {
      throw FormatError("Format \"" + text_ + "\": the part it reverts to has no data descriptor");
    }
    exec.end_record();
    going = exec.run_list(root_->children, reversion_);
  }
  // Runs however control stopped, so a write gives at least one record.
  exec.end_record();
}

std::vector<std::string> Format::records(std::span<const Item> items) const {
  std::vector<std::string> out;
  run(items, [&](const std::string& line) { out.push_back(line); });
  return out;
}

std::string Format::record(std::span<const Item> items) const {
  std::string out;
  int count = 0;
  run(items, [&](const std::string& line) {
    // Later records are only counted, so the error below can give their full number.
    if (++count == 1) out = line;
  });
  if (count != 1) {
    throw FormatError("Format \"" + text_ + "\" writes " + std::to_string(count) + " records where one is expected");
  }
  return out;
}

void Format::write(TextFile& file, std::span<const Item> items) const {
  // Lines go to the file as they are finished; if a later item raises an error, the earlier
  // records have already been handed over.
  run(items, [&](const std::string& line) { file.write_line(line); });
}

void write_formatted(TextFile& file, std::string_view format, std::span<const Item> items) {
  Format(format).write(file, items);
}

}  // namespace q5::io
