// The warning of option words that none of their field's listed words match:
// which words count as unlisted, and the one line per card and item.
#include <gtest/gtest.h>

#include <memory>

#include "io/units.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// A match needs all eight characters: "TKE     " is unlisted although "     TKE" is listed,
// because the position of the blanks counts, and "     tke" is unlisted because case counts. A
// blank word is accepted even though the list holds no blank entry.
TEST(UnlistedWords, WholeWordsOnlyAndBlankIsNoneOfThem) {
  struct Case {
    const char* word;
    bool unlisted;
  };
  for (const Case& c : {Case{"     TKE", false}, Case{"    TKE1", false}, Case{"        ", false},
                        Case{"TKE     ", true}, Case{"     tke", true}, Case{"  TKE   ", true}, Case{"    MIXL", true}})
    EXPECT_EQ(unlisted_word(Word(c.word), {"     TKE", "    TKE1"}), c.unlisted) << "\"" << c.word << "\"";
}

TEST(UnlistedWords, TheWordsOfOneCardAndItemShareOneLineAndNoneWriteNothing) {
  testing::TempDir dir;
  auto m = std::make_unique<Model>();
  m->units.open_text(m->global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  // The empty list goes first, while the flag is still unset, so the later true value can only
  // come from the call with two findings.
  warn_unlisted_words(*m, "q5_con.npt", "card #16, water body 2", {});
  EXPECT_FALSE(m->global.WARNING_WRITTEN);
  warn_unlisted_words(*m, "q5_con.npt", "card #16, water body 2",
                      {{"wind word", Word("      NO"), "the wind stays on"},
                       {"outflow word", Word("ON      "), "the outflows stay on"}});
  EXPECT_TRUE(m->global.WARNING_WRITTEN);
  m->units.close_all();
  // The exact text also shows that the empty call left no line behind.
  EXPECT_EQ(testing::read_text_file("q5.wrn"),
            "File \"q5_con.npt\", card #16, water body 2: wind word \"      NO\" is none of the listed ones; the wind "
            "stays on; outflow word \"ON      \" is none of the listed ones; the outflows stay on\n");
}

}  // namespace
}  // namespace q5
