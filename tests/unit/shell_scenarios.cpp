// shell_scenarios.cpp: the whole board played by kxplay scripts on the real data set, judged by the files and shots they leave.
//
// Each folder under tests/scenario/ is one scenario: play.kxp, the script, and beside it
// the files the run must leave exactly as they are there (game files, turn reports). The
// script runs in a fresh copy of the data set. Lines of the script starting "#=" (comments
// to kxplay) say what else to check:
//   #= board                       start from an empty board, not the data set's opening
//   #= piece SLOT TYPE X Y         ... with this piece on it (picture point X, Y)
//   #= area X Y N                  the data set's picture has area N at X, Y (the script
//                                  relies on it)
//   #= exit N                      kxplay's exit code (0 when omitted)
//   #= shows SHOT TYPE X Y         the shot shows the sprite of TYPE with its top-left at
//   #= hides SHOT TYPE X Y         screen pixel X, Y (or does not)
//   #= message SHOT TEXT           the shot shows the message box saying TEXT
//   #= line SHOT X Y TEXT          the shot shows TEXT printed at X, Y in white on the
//   #= noline SHOT X Y TEXT        boxes' grey, as the dialogs print their lines (or not)
//   #= bar SHOT TEXT, #= nobar SHOT TEXT     the shot shows TEXT in the name bar's place,
//                                  as an undo or redo says what it did (or does not)
//   #= same SHOT SHOT, #= differ SHOT SHOT   two shots are equal, or not
//   #= size SHOT W H               the shot's size (640 x 480 for the full-screen pages)
//   #= drawn SHOT                  the shot is not one colour all over
//   #= slot FILE SLOT TYPE X Y ON  a game file's slot holds this piece
//   #= pieces FILE N               a game file holds N pieces
//   #= absent FILE                 the run left no such file
//   #= kxturn OUT ARG...           after the run, kxturn ARG... in the run's folder exits 0;
//                                  its standard output goes to OUT ("-": not kept)
//   #= samefile FILE FILE          two files the run left are equal byte for byte
// KX_KEEP_SCENARIOS=1 keeps the folders of the runs, to look at the shots.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "model/gamefile.h"
#include "screen/pc.h"
#include "screen/pcx.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;
using namespace shelltest;

namespace {

const fs::path scenarios = fs::path(KX_SOURCE_DIR) / "tests" / "scenario";

std::vector<std::string> scenarionames()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(scenarios, ec))
        if (fs::exists(e.path() / "play.kxp"))
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

class scenario : public ::testing::TestWithParam<std::string> {
protected:
    fs::path run, oldfolder = fs::current_path();

    void TearDown() override
    {
        fs::current_path(oldfolder);
        if (run.empty())
            return;
        if (std::getenv("KX_KEEP_SCENARIOS"))
            std::printf("scenario kept in %s\n", run.string().c_str());
        else
            fs::remove_all(run);
    }

    fs::path in(const std::string& name) const { return run / name; }

    // The sprite of TYPE, as the data set's sprite table draws it, at screen pixel (x, y).
    static bool spriteat(const picture& p, int type, int x, int y)
    {
        if (p.width != 320 || type < 0 || type >= spritecount || spritesizex[type] == 0)
            return false;
        for (int r = 0; r < spritesizey[type]; ++r)
            for (int c = 0; c < spritesizex[type]; ++c) {
                int cell = spritetable[type][r][c];
                if (cell != -1 && (x + c >= 320 || y + r >= 200 || p.at(x + c, y + r) != (cell & 255)))
                    return false;
            }
        return true;
    }

    // TEXT in colour 15 at (x, y), each character's cell of the font on the grey (128) of a box.
    static bool lineshown(const picture& p, int x, int y, const std::string& line)
    {
        if (p.width != 320)
            return false;
        for (size_t i = 0; i < line.size(); ++i)
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    const bool ink = (pcfont[uint8_t(line[i]) & 127][r] >> (7 - c)) & 1;
                    const int px = x + 8 * int(i) + c;
                    if (px < 320 && p.at(px, y + r) != (ink ? 15 : 128))
                        return false;
                }
        return true;
    }

    // The notice LINE in the name bar's place, as the board draws it.
    static bool barshown(const picture& p, const std::string& line)
    {
        if (p.width != 320)
            return false;
        static uint8_t saved[screenbytes];
        std::memcpy(saved, screensafe, screenbytes);
        std::memset(notice, 0, sizeof notice);
        std::strncpy(notice, line.c_str(), sizeof notice - 1);
        // The notice's own pixels, found over a colour it never draws: its rows are as wide
        // as the longest of them.
        std::memset(screensafe, 255, screenbytes);
        drawnotice();
        bool same = true;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 320; ++x)
                same = same && (screensafe[y * 320 + x] == 255 || p.at(x, y) == screensafe[y * 320 + x]);
        std::memcpy(screensafe, saved, screenbytes);
        std::memset(notice, 0, sizeof notice);
        return same;
    }

    // A game file's pieces table, read into the board's table.
    static bool loadtable(const fs::path& file)
    {
        resetstate();
        return readgamefile(file.string().c_str()) == 4 * maxnoofsprites;
    }

    // A kxturn check, run by program in the current folder: it exits 0.
    static void kxturn(const std::string& program, const std::vector<std::string>& w)
    {
        std::string command = program;
        for (size_t i = 2; i < w.size(); ++i)
            command += " '" + w[i] + "'";
        command += w.at(1) == "-" ? " >/dev/null" : " >'" + w[1] + "'";
        int status = std::system((command + " 2>kxturn.err").c_str());
        EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << command << ": " << readfile("kxturn.err");
    }

    void sameasnative(const std::string& name, const std::string& player, const std::string& turner);

    void check(const std::vector<std::string>& w)
    {
        const std::string& what = w[0];
        auto n = [&](size_t i) { return std::stoi(w.at(i)); };
        if (what == "shows" || what == "hides") {
            bool shown = spriteat(readpng(in(w.at(1))), n(2), n(3), n(4));
            EXPECT_EQ(shown, what == "shows")
                << "type " << w[2] << " at " << w[3] << "," << w[4] << " in " << w[1];
        } else if (what == "message") {
            std::string message;
            for (size_t i = 2; i < w.size(); ++i) {
                if (i > 2)
                    message += ' ';
                message += w[i];
            }
            EXPECT_TRUE(messageshown(readpng(in(w.at(1))), message.c_str())) << w[1] << ": " << message;
        } else if (what == "bar" || what == "nobar") {
            std::string line;
            for (size_t i = 2; i < w.size(); ++i)
                line += (i > 2 ? " " : "") + w[i];
            EXPECT_EQ(barshown(readpng(in(w.at(1))), line), what == "bar") << w[1] << ": " << line;
        } else if (what == "line" || what == "noline") {
            std::string line;
            for (size_t i = 4; i < w.size(); ++i)
                line += (i > 4 ? " " : "") + w[i];
            EXPECT_EQ(lineshown(readpng(in(w.at(1))), n(2), n(3), line), what == "line")
                << w[1] << ": " << line;
        } else if (what == "same" || what == "differ") {
            picture a = readpng(in(w.at(1))), b = readpng(in(w.at(2)));
            ASSERT_GT(a.width, 0) << w[1];
            EXPECT_EQ(a.pixels == b.pixels, what == "same") << w[1] << " and " << w[2];
        } else if (what == "drawn") {
            picture p = readpng(in(w.at(1)));
            EXPECT_TRUE(std::adjacent_find(p.pixels.begin(), p.pixels.end(), std::not_equal_to<>()) !=
                        p.pixels.end())
                << w[1] << " is one colour all over";
        } else if (what == "size") {
            picture p = readpng(in(w.at(1)));
            EXPECT_EQ(p.width, n(2)) << w[1];
            EXPECT_EQ(p.height, n(3)) << w[1];
        } else if (what == "slot") {
            ASSERT_TRUE(loadtable(in(w.at(1)))) << w[1];
            int s = n(2);
            EXPECT_EQ(object[s], n(3)) << w[1] << " slot " << s;
            EXPECT_EQ(spritex[s], n(4)) << w[1] << " slot " << s;
            EXPECT_EQ(spritey[s], n(5)) << w[1] << " slot " << s;
            EXPECT_EQ(spriteon[s], n(6)) << w[1] << " slot " << s;
        } else if (what == "pieces") {
            ASSERT_TRUE(loadtable(in(w.at(1)))) << w[1];
            EXPECT_EQ(std::count_if(object, object + maxnoofsprites, [](int16_t t) { return t != 0; }), n(2))
                << w[1];
        } else if (what == "absent") {
            EXPECT_FALSE(fs::exists(in(w.at(1)))) << w[1];
        } else if (what == "kxturn") {
            kxturn("'" KX_KXTURN "'", w);
        } else if (what == "samefile") {
            ASSERT_TRUE(fs::exists(in(w.at(1)))) << w[1];
            ASSERT_TRUE(fs::exists(in(w.at(2)))) << w[2];
            EXPECT_TRUE(readfile(in(w[1]).string()) == readfile(in(w[2]).string()))
                << w[1] << " and " << w[2] << " differ";
        } else if (what != "board" && what != "piece" && what != "area" && what != "exit") {
            ADD_FAILURE() << "unknown check: " << what;
        }
    }
};

// The scenario's checks, from its "#=" lines.
std::vector<std::vector<std::string>> scenariochecks(const fs::path& source)
{
    std::vector<std::vector<std::string>> checks;
    std::ifstream script(source / "play.kxp");
    for (std::string line; std::getline(script, line);)
        if (line.rfind("#=", 0) == 0 && words(line.substr(2)).size() > 0)
            checks.push_back(words(line.substr(2)));
    return checks;
}

int expectedexit(const std::vector<std::vector<std::string>>& checks)
{
    for (const auto& w : checks)
        if (w[0] == "exit")
            return std::stoi(w.at(1));
    return 0;
}

// A fresh copy of the data set in folder with the script beside it, and the opening position
// a "#= board" scenario asks for. Leaves folder the current one.
void preparefolder(const fs::path& source, const fs::path& folder,
                   const std::vector<std::vector<std::string>>& checks)
{
    fs::create_directories(folder);
    kxtest::copydataset(KX_DATA_DIR, folder);
    fs::copy_file(source / "play.kxp", folder / "play.kxp");
    fs::current_path(folder);
    if (std::none_of(checks.begin(), checks.end(), [](const auto& w) { return w[0] == "board"; }))
        return;
    resetstate();
    for (const auto& w : checks)
        if (w[0] == "piece") {
            int s = std::stoi(w.at(1));
            object[s] = int16_t(std::stoi(w.at(2)));
            spritex[s] = int16_t(std::stoi(w.at(3)));
            spritey[s] = int16_t(std::stoi(w.at(4)));
            spriteon[s] = 1;
        }
    ASSERT_TRUE(writegamefile("atstart.gmf"));
}

// Runs the player (a command line) on play.kxp in the current folder; its exit code.
int play(const std::string& player)
{
    const std::string command = player + " play.kxp </dev/null >kxplay.out 2>&1";
    int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string makerun(const std::string& name)
{
    std::string pattern = (fs::temp_directory_path() / ("kxscenario-" + name + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

TEST_P(scenario, Plays)
{
    const fs::path source = scenarios / GetParam();
    if (!fs::exists(fs::path(KX_DATA_DIR) / "atstart.gmf") ||
        !fs::exists(fs::path(KX_DATA_DIR) / "kxbord2.pcx"))
        GTEST_SKIP() << "the data set is not built";

    run = makerun(GetParam());
    ASSERT_FALSE(run.empty());
    const auto checks = scenariochecks(source);

    ASSERT_NO_FATAL_FAILURE(preparefolder(source, run, checks));

    // The data set as the board sees it: pictures and sprites, for the checks below.
    resetboard();
    loadborders();
    loadspritetable();
    for (const auto& w : checks)
        if (w[0] == "area") {
            ASSERT_EQ(areaat(std::stoi(w.at(1)), std::stoi(w.at(2))), std::stoi(w.at(3)))
                << "the data set's picture at " << w[1] << "," << w[2];
        }

    EXPECT_EQ(play("'" KX_KXPLAY "'"), expectedexit(checks)) << readfile("kxplay.out");

    for (const auto& w : checks)
        check(w);

    for (const auto& e : fs::directory_iterator(source)) {
        const std::string name = e.path().filename().string();
        if (name == "play.kxp")
            continue;
        ASSERT_TRUE(fs::exists(in(name))) << name << " was not written";
        EXPECT_TRUE(readfile(in(name).string()) == readfile(e.path().string())) << name << " differs";
    }
}

// The scenario played natively and by another build of kxplay (a command line), with its
// kxturn checks run by that build's kxturn: the same exit, the same files byte for byte, the
// same shots (pixels and palette; the PNG files themselves may be compressed differently).
void scenario::sameasnative(const std::string& name, const std::string& player, const std::string& turner)
{
    const fs::path source = scenarios / GetParam();
    const auto checks = scenariochecks(source);
    auto kxturnchecks = [&](const std::string& program) {
        for (const auto& w : checks)
            if (w[0] == "kxturn")
                kxturn(program, w);
    };
    ASSERT_NO_FATAL_FAILURE(preparefolder(source, run / "native", checks));
    const int nativeexit = play("'" KX_KXPLAY "'");
    kxturnchecks("'" KX_KXTURN "'");
    ASSERT_NO_FATAL_FAILURE(preparefolder(source, run / name, checks));
    const int otherexit = play(player);
    EXPECT_EQ(otherexit, nativeexit) << readfile("kxplay.out");
    kxturnchecks(turner);

    std::vector<std::string> nativefiles, otherfiles;
    for (const auto& e : fs::directory_iterator(run / "native"))
        nativefiles.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(run / name))
        otherfiles.push_back(e.path().filename().string());
    std::sort(nativefiles.begin(), nativefiles.end());
    std::sort(otherfiles.begin(), otherfiles.end());
    ASSERT_EQ(otherfiles, nativefiles);
    for (const std::string& file : nativefiles) {
        const fs::path a = run / "native" / file, b = run / name / file;
        if (file == "kxplay.out")
            continue;
        if (a.extension() == ".png") {
            picture pa = readpng(a.string()), pb = readpng(b.string());
            ASSERT_GT(pa.width, 0) << file;
            EXPECT_TRUE(pa.width == pb.width && pa.height == pb.height && pa.pixels == pb.pixels &&
                        pa.palette == pb.palette)
                << file << " shows another picture";
        } else {
            EXPECT_TRUE(readfile(a.string()) == readfile(b.string())) << file << " differs";
        }
    }
}

// The same scenario played by kxplay compiled to WebAssembly, under Node (the web build's
// kxplay.js, or the one KX_KXPLAY_JS names), and its kxturn checks run by the kxturn.js beside
// it. Without kxplay.js the test fails: a test that cannot run has not passed.
TEST_P(scenario, SameInWebAssembly)
{
    const char* given = std::getenv("KX_KXPLAY_JS");
    const std::string kxplayjs = given && *given ? given : KX_WEB_KXPLAY;
    ASSERT_TRUE(fs::exists(kxplayjs)) << kxplayjs << " is not there: scripts/websetup builds it";
    run = makerun(GetParam());
    ASSERT_FALSE(run.empty());
    const std::string kxturnjs = "node '" + (fs::path(kxplayjs).parent_path() / "kxturn.js").string() + "'";
    sameasnative("web", "node '" + kxplayjs + "'", kxturnjs);
}

// The same scenario played by the Windows build's kxplay.exe under wine (KX_WINDOWS_PROGRAMS
// names the folder of kxplay.exe and kxturn.exe, KX_WINE the wine to run them; the test is
// skipped without them), its kxturn checks by kxturn.exe.
TEST_P(scenario, SameOnWindows)
{
    const char* programs = std::getenv("KX_WINDOWS_PROGRAMS");
    const char* wine = std::getenv("KX_WINE");
    if (!programs || !*programs || !wine || !*wine)
        GTEST_SKIP() << "KX_WINDOWS_PROGRAMS and KX_WINE are not set";
    run = makerun(GetParam());
    ASSERT_FALSE(run.empty());
    const std::string by = "'" + std::string(wine) + "' '" + programs + "/";
    sameasnative("windows", by + "kxplay.exe'", by + "kxturn.exe'");
}

INSTANTIATE_TEST_SUITE_P(shell, scenario, ::testing::ValuesIn(scenarionames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

} // namespace
