/*
 * Checks two lookups against real files in a temporary directory. FindFileAnyCase resolves a path
 * whose last name may differ from the disk's spelling only in case. ReturnFilesIn and
 * HasReturnFile list and detect the regular files ending in .TAX. Each test builds its files
 * first, then compares the answer with the spelling on disk or with an empty result.
 */
#include "store/FileLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace qelt {
namespace {

using test::TempDir;
using test::WriteBytes;

// Names are completed in upper case; the file on disk may be spelt otherwise.
TEST(FileLookupTest, FindsTheFileWhateverItsCase) {
  TempDir dir;
  WriteBytes(dir.File("smith.tax"), "x");
  WriteBytes(dir.File("JONES.TAX"), "x");
  // A directory with a return's name, so the lookup must tell regular files from directories.
  std::filesystem::create_directory(dir.File("BROWN.TAX"));
  // A regular file that the cases below use as if it were a directory in the path.
  WriteBytes(dir.File("not a directory"), "x");
  struct Case {
    std::string path;
    std::string found;  // empty: none
  };
  const Case cases[] = {
      {dir.File("JONES.TAX"), dir.File("JONES.TAX")},
      {dir.File("SMITH.TAX"), dir.File("smith.tax")},
      {dir.File("Smith.Tax"), dir.File("smith.tax")},
      {dir.File("jones.tax"), dir.File("JONES.TAX")},
      {dir.File("WHITE.TAX"), ""},
      {dir.File("BROWN.TAX"), ""},  // a directory is no return
      {dir.File("SMITH.TA"), ""},
      {dir.File("absent/SMITH.TAX"), ""},           // the directory is not there
      {dir.File("not a directory/SMITH.TAX"), ""},  // nor is it a directory
      {"", ""},
  };
  // The expected path carries the disk's spelling, so "Smith.Tax" must come back as "smith.tax".
  // An empty path gives an empty answer.
  for (const Case& c : cases) EXPECT_EQ(FindFileAnyCase(c.path), c.found) << c.path;
}

TEST(FileLookupTest, AReturnFileIsAnyRegularFileEndingInTaxWhateverItsCase) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> directories;
    std::vector<std::string> returns;  // in the order they are listed
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{"SMITH.TAX"}, {}, {"SMITH.TAX"}},
      {{"smith.tax"}, {}, {"smith.tax"}},
      {{"notes.txt", "Smith.Tax", "jones.tax", "ADAMS.TAX"}, {}, {"ADAMS.TAX", "jones.tax", "Smith.Tax"}},
      {{"SMITH.TAX.BAK", "SMITH.BAK", "TAX"}, {"OLD.TAX"}, {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::string& f : c.files) WriteBytes(dir.File(f), "x");
    for (const std::string& d : c.directories) std::filesystem::create_directory(dir.File(d));
    // The listing is alphabetical, ignoring case. Plain byte order would put "Smith.Tax" before
    // "jones.tax".
    EXPECT_EQ(ReturnFilesIn(dir.Path()), c.returns) << ::testing::PrintToString(c.files);
    EXPECT_EQ(HasReturnFile(dir.Path()), !c.returns.empty()) << ::testing::PrintToString(c.files);
  }
  TempDir dir;
  WriteBytes(dir.File("R.TAX"), "x");
  // Neither a missing path nor a regular file is a directory to search, so both give no returns.
  for (const std::string& notADirectory : {dir.File("absent"), dir.File("R.TAX")}) {
    EXPECT_FALSE(HasReturnFile(notADirectory)) << notADirectory;
    EXPECT_TRUE(ReturnFilesIn(notADirectory).empty()) << notADirectory;
  }
}

}  // namespace
}  // namespace qelt
