// The one version CMakeLists.txt sets, where the player and the package
// show it: the footer of every screen, and the files the package ships.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/state.h"
#include "core/version.h"
#include "tests/harness.h"

namespace {

class Version : public GameTest {};

// The footer says "1.2 Alpha" for version 1.2.0: the number's first two
// parts, then the stage.
TEST_F(Version, FooterShowsTheConfiguredVersion)
{
    const std::string text = QUARROW_VERSION_TEXT;
    const std::string number = text.substr(0, text.find(' '));
    EXPECT_EQ(std::string(QUARROW_VERSION).rfind(number + ".", 0), 0u) << text << " for " << QUARROW_VERSION;
    ASSERT_EQ(Start(), 0);
    Frame();
    EXPECT_TRUE(HasText("Versione " + text));
}

#ifdef QUARROW_BINARY_DIR
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The package, its man page and its metainfo carry the same version, with
// nothing left unfilled in the files made from templates.
TEST_F(Version, PackageFilesCarryTheConfiguredVersion)
{
    const std::string build = QUARROW_BINARY_DIR;
    struct Case {
        const char* file;
        std::string says;
        bool fromTemplate;
    } cases[] = {
        {"CPackConfig.cmake", "set(CPACK_PACKAGE_VERSION \"" QUARROW_VERSION "\")", false},
        {"generated/dist/quarrow.metainfo.xml", "<release version=\"" QUARROW_VERSION "\"", true},
        {"generated/dist/quarrow.6", "\" \"Quarrow " QUARROW_VERSION_TEXT "\" \"Games\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = ReadText(build + "/" + c.file);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.find(c.says), std::string::npos) << c.says;
        if (c.fromTemplate) {
            EXPECT_EQ(text.find('@'), std::string::npos);
        }
    }
}
#endif

} // namespace
