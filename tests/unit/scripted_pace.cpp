// scripted_pace.cpp: scripts written as a player acts need no waits: the board a random
// script leaves is the one the same script leaves with generous waits between its lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "reliability_fixture.h"

using namespace reliabilitytest;

namespace {

// Keys, toolbar clicks, placements, drags and deletions (sweeps too) from the idle board,
// with the two waits for a key or click that the map offers, as groups of script lines.
// No file prompts and no quit question: they read the keyboard alone, where a press would
// never be seen.
std::vector<std::vector<std::string>> playeractions(uint32_t seed, int count)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    auto mappoint = [&] {
        const int x = pick(640);
        return std::to_string(x) + " " + std::to_string(pick(181));
    };
    static const std::vector<std::string> keys = {
        "up", "down", "left", "right", "home", "end", "pgup", "pgdn", "=", "-", "f1", "f2", "m", "c", "u"};
    // Toolbar buttons that wait for nothing, at screen columns and rows within them.
    static const std::vector<std::pair<int, int>> buttons = {
        {28, 190},  {10, 190},  {43, 185},  {53, 193},  {84, 185},  {84, 194},  {94, 185},  {104, 185},
        {118, 185}, {138, 185}, {158, 185}, {98, 194},  {118, 194}, {138, 194}, {158, 194}, {178, 185},
        {178, 194}, {196, 185}, {196, 194}, {209, 185}, {209, 194}, {84, 190},  {209, 190}};
    std::vector<std::vector<std::string>> out;
    for (int n = 0; n < count; ++n) {
        std::vector<std::string> a;
        switch (pick(8)) {
        case 0: a = {"key " + keys[size_t(pick(int(keys.size())))]}; break;
        case 1: {
            auto [x, y] = buttons[size_t(pick(int(buttons.size())))];
            a = {"click " + std::to_string(2 * x + pick(2)) + " " + std::to_string(y)};
            break;
        }
        case 2: // placements
            a = {"key d", "click " + mappoint(), "click " + mappoint()};
            break;
        case 3: // a drag, maybe through other points and into the toolbar strip
            a = {"key p", "move " + mappoint(), "down"};
            for (int i = pick(3); i > 0; --i)
                a.push_back("move " + mappoint());
            if (pick(5) == 0) { // the toolbar then acts at the release
                auto [x, y] = buttons[size_t(pick(int(buttons.size())))];
                a.push_back("move " + std::to_string(2 * x) + " " + std::to_string(y));
            }
            a.push_back("up");
            break;
        case 4: // deletions
            a = {"key k", "click " + mappoint(), "click " + mappoint()};
            break;
        case 5: // a sweep in delete mode
            a = {"key k", "move " + mappoint(), "down", "move " + mappoint(), "move " + mappoint(), "up"};
            break;
        case 6: // the control map or the income box, ended by a key or a click
            a = {pick(2) ? "key f3" : "key f4", pick(2) ? "key space" : "click " + mappoint()};
            break;
        default: // a key while a piece is carried
            a = {"key p",
                 "move " + mappoint(),
                 "down",
                 "key " + keys[size_t(pick(int(keys.size())))],
                 "move " + mappoint(),
                 "up"};
            break;
        }
        out.push_back(a);
    }
    return out;
}

// Plays SCRIPT on a fresh copy of the data set; the final game file, the last shot and the
// run's messages into *game, *shot, *log.
void play(const std::string& script, std::string* game, std::string* shot, std::string* log)
{
    scratchfolder here;
    kxtest::copydataset(KX_DATA_DIR, here.path);
    writefile(here.path / "play.kxp", script);
    const int status = runin(here.path, KX_KXPLAY, "play.kxp", here.path / "kxplay.log");
    *log = readfile(here.path / "kxplay.log");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << *log;
    *game = readfile(here.path / "final.gmf");
    *shot = readfile(here.path / "final.png");
}

TEST(Pace, ARandomScriptWithoutWaitsLeavesTheBoardItLeavesWithGenerousWaits)
{
    if (!std::filesystem::exists(std::string(KX_DATA_DIR) + "/kxbord2.pcx"))
        GTEST_SKIP() << "no data set built";
    const std::string start = readfile(std::string(KX_DATA_DIR) + "/atstart.gmf");
    const std::string ending =
        "key s\ntype final.gmf\nkey enter\nkey space\nshot final.png\nkey esc\nkey y\n";
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Between the lines of a held button the waits stay well under the 7 ticks after which
        // a held button in delete mode takes the next piece: they do not change what it does.
        std::string bare = "key space\n", waited = "wait 300\nkey space\nwait 300\n";
        for (const auto& action : playeractions(seed, 150))
            for (const std::string& line : action) {
                bare += line + "\n";
                waited += line + "\nwait 300\n";
            }
        std::string game[2], shot[2], log[2];
        play(bare + ending, &game[0], &shot[0], &log[0]);
        play(waited + ending, &game[1], &shot[1], &log[1]);
        ASSERT_EQ(game[0].size(), game[1].size()) << "seed " << seed << "\n" << log[0] << log[1];
        EXPECT_TRUE(game[0] == game[1]) << "seed " << seed << ": the boards differ";
        EXPECT_TRUE(shot[0] == shot[1]) << "seed " << seed << ": the last screens differ";
        EXPECT_FALSE(game[0] == start) << "seed " << seed << ": the script changed nothing";
    }
}

} // namespace
