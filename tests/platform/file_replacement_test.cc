#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "support/command_runner.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::TemporaryFolder;
using testing::write_file;

// The names in the folder, "/" after a folder's.
std::set<std::string> names_in(const TemporaryFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::u8string name = entry.path().filename().u8string();
    names.insert(std::string(name.begin(), name.end()) +
                 (entry.is_directory() ? "/" : ""));
  }
  return names;
}

std::string name_of(const std::string& path) {
  return path.substr(name_start(path));
}

std::string folder_of(const std::string& path) {
  return path.substr(0, name_start(path));
}

TEST(NamesBeside, AreDottedInTheSameFolderAndFitIn255Bytes) {
  TemporaryFolder folder;
  // "競" is three bytes in UTF-8: a name of 84 of them (252 bytes) must be
  // cut at a character's start, never inside one.
  std::string long_name;
  for (int at = 0; at < 84; ++at) long_name += "競";
  struct Case {
    std::string name, aside, lock;
  } const cases[] = {
      {"report.txt", ".report.txt.old", ".report.txt.lock"},
      {".hidden", "..hidden.old", "..hidden.lock"},
      {long_name, "." + long_name.substr(0, 249) + ".old",
       "." + long_name.substr(0, 249) + ".lock"},
  };
  for (const Case& each : cases) {
    const std::string path = folder.file(each.name);
    EXPECT_EQ(aside_name(path.c_str()), folder.file(each.aside)) << each.name;
    EXPECT_EQ(lock_name(path.c_str()), folder.file(each.lock)) << each.name;
    EXPECT_LE(name_of(lock_name(path.c_str())).size(), 255u);
  }
}

TEST(CreateFileBeside, MakesANewEmptyFileOfItsOwnNameEachTime) {
  TemporaryFolder folder;
  const std::string path = folder.file("out.csv");
  write_file(path, "old\n");
  std::set<std::string> created;
  for (int at = 0; at < 3; ++at) {
    std::string made;
    const OpenResult opened = create_file_beside(path.c_str(), made);
    ASSERT_EQ(opened.error, 0);
    FileSink sink(opened.fd, true);
    ASSERT_EQ(sink.write_all("new", 3), 0);
    ASSERT_EQ(sink.close(), 0);
    EXPECT_EQ(folder_of(made), folder_of(path));
    const std::string name = name_of(made);
    EXPECT_EQ(name.size(), std::string(".out.csv.").size() + 6) << name;
    EXPECT_TRUE(name.starts_with(".out.csv.")) << name;
    EXPECT_EQ(read_file(made), "new");
    created.insert(name);
  }
  EXPECT_EQ(created.size(), 3u);
  EXPECT_EQ(read_file(path), "old\n");

  std::string made;
  ASSERT_EQ(create_folder_beside(path.c_str(), made), 0);
  EXPECT_EQ(path_kind(made.c_str()), PathKind::folder);
  EXPECT_TRUE(name_of(made).starts_with(".out.csv.")) << made;
  EXPECT_EQ(names_in(folder).size(), 5u);
}

// A file or a folder moves to a free name, and nothing moves onto a name
// that holds anything: both are left as they were.
TEST(MoveToFreeName, MovesOntoNothingAndRefusesWhatStandsThere) {
  TemporaryFolder folder;
  const std::string from = folder.file("from");
  write_file(from, "moved");
  ASSERT_EQ(move_to_free_name(from.c_str(), folder.file("to").c_str()), 0);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"to"}));
  EXPECT_EQ(read_file(folder.file("to")), "moved");

  std::filesystem::create_directory(folder.path() / "a folder");
  write_file(folder.file("a folder/in it"), "kept");
  ASSERT_EQ(move_to_free_name(folder.file("a folder").c_str(),
                              folder.file("moved folder").c_str()),
            0);
  EXPECT_EQ(read_file(folder.file("moved folder/in it")), "kept");

  write_file(folder.file("taken"), "there before");
  EXPECT_EQ(move_to_free_name(folder.file("to").c_str(),
                              folder.file("taken").c_str()),
            EEXIST);
  EXPECT_EQ(move_to_free_name(folder.file("to").c_str(),
                              folder.file("moved folder").c_str()),
            EEXIST);
  EXPECT_EQ(move_to_free_name(folder.file("moved folder").c_str(),
                              folder.file("taken").c_str()),
            EEXIST);
  EXPECT_EQ(names_in(folder),
            (std::set<std::string>{"moved folder/", "taken", "to"}));
  EXPECT_EQ(read_file(folder.file("to")), "moved");
  EXPECT_EQ(read_file(folder.file("taken")), "there before");
  EXPECT_EQ(read_file(folder.file("moved folder/in it")), "kept");
}

// The lock file of a path: what a run that never unlocked left in it is
// handed to the next run, which writes its own number and note there; the
// file goes with the unlock. A look while no run holds the lock leaves the
// folder as it finds it.
TEST(PathLock, HandsOnWhatWasLeftAndGoesWithTheUnlock) {
  TemporaryFolder folder;
  const std::string path = folder.file("out.txt");
  const std::string lock_file = lock_name(path.c_str());
  int looked = 0;
  ASSERT_EQ(while_locked(path.c_str(), [&] { ++looked; }), 0);
  EXPECT_EQ(looked, 1);
  EXPECT_TRUE(names_in(folder).empty());

  write_file(lock_file, "999999\na killed run's note\n");
  ASSERT_EQ(while_locked(path.c_str(), [&] { ++looked; }), 0);
  EXPECT_EQ(looked, 2);
  EXPECT_EQ(read_file(lock_file), "999999\na killed run's note\n");

  PathLock lock;
  std::string left;
  ASSERT_EQ(lock_path(path.c_str(), "the note", lock, left), 0);
  EXPECT_EQ(left, "999999\na killed run's note\n");
  EXPECT_EQ(lock.path, lock_file);
  EXPECT_EQ(add_to_lock(lock, "\nadded"), 0);
#ifndef _WIN32
  // Windows shares no held lock file: only POSIX lets the test read it.
  const std::string held = read_file(lock_file);
  const std::size_t line_end = held.find('\n');
  ASSERT_NE(line_end, std::string::npos) << held;
  EXPECT_GT(line_end, 0u);
  EXPECT_EQ(held.substr(0, line_end).find_first_not_of("0123456789"),
            std::string::npos)
      << held;
  EXPECT_EQ(held.substr(line_end), "\nthe note\nadded");
#endif
  unlock_path(lock);
  EXPECT_TRUE(names_in(folder).empty());

  ASSERT_EQ(lock_path(path.c_str(), "the next", lock, left), 0);
  EXPECT_EQ(left, "");
  unlock_path(lock);
  EXPECT_TRUE(names_in(folder).empty());
}

}  // namespace
}  // namespace zoltea
