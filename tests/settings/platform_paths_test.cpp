// The paths beside the library: the extension of the file's name replaced, never a dot of a
// folder's name; both separators; paths with spaces and letters outside ASCII; results that do
// not fit. Run for the characters of both platforms.

#include "runtime/platform_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <typename Char>
struct SiblingCase {
  const Char* path;
  const Char* extension;
  const Char* expected;
};

const SiblingCase<wchar_t> kWindowsPaths[] = {
    {L"X:\\Games\\My Game\\CampScene.asi", L".ini", L"X:\\Games\\My Game\\CampScene.ini"},
    {L"X:\\Games\\My Game\\Camp.asi", L".log", L"X:\\Games\\My Game\\Camp.log"},
    {L"C:\\Spiele\\Größe 1.2\\Camp", L".ini", L"C:\\Spiele\\Größe 1.2\\Camp.ini"},
    {L"C:\\Игры\\Camp.scene.asi", L".ini", L"C:\\Игры\\Camp.scene.ini"},
    {L"\\\\server\\share\\v1.0/Camp.asi", L".ini", L"\\\\server\\share\\v1.0/Camp.ini"},
    {L"Camp.", L".ini", L"Camp.ini"},
};

const SiblingCase<char> kLinuxPaths[] = {
    {"/home/player/My Games/CampScene.asi", ".ini", "/home/player/My Games/CampScene.ini"},
    {"/srv/a.b/Camp", ".log", "/srv/a.b/Camp.log"},
    {"/jeux/Caméra/Camp.asi", ".ini", "/jeux/Caméra/Camp.ini"},
    {"Camp.asi", ".ini", "Camp.ini"},
    {".asi", ".ini", ".ini"},
};

template <typename Char, size_t N>
void ExpectSiblings(const SiblingCase<Char> (&cases)[N]) {
  for (const SiblingCase<Char>& c : cases) {
    const std::basic_string<Char> expected = c.expected;
    Char out[256];
    ASSERT_TRUE(SiblingPath(c.path, c.extension, out, 256));
    EXPECT_EQ(std::basic_string<Char>(out), expected);
    // Exactly enough room fits; one less does not, and leaves nothing behind.
    EXPECT_TRUE(SiblingPath(c.path, c.extension, out, expected.size() + 1));
    EXPECT_EQ(std::basic_string<Char>(out), expected);
    EXPECT_FALSE(SiblingPath(c.path, c.extension, out, expected.size()));
    EXPECT_EQ(out[0], Char{0});
  }
}

TEST(SiblingPath, ReplacesTheExtensionOfTheFileName) {
  ExpectSiblings(kWindowsPaths);
  ExpectSiblings(kLinuxPaths);
}

TEST(SiblingPath, FileNameFollowsTheLastSeparatorOfEitherKind) {
  EXPECT_EQ(std::wstring(PathFileName(L"C:\\a b\\c/Camp.ini")), L"Camp.ini");
  EXPECT_EQ(std::string(PathFileName("Camp.ini")), "Camp.ini");
  EXPECT_EQ(std::string(PathFileName("/games/")), "");
}

}  // namespace
