/*
 * Turns the program's arguments into a CommandLine, or into one message saying what is wrong.
 * Parse works in two passes: a loop reads the options one by one and checks each value alone, then
 * a row of tests checks how the options go together. The first problem found ends the loop and
 * silences the later tests, so a user sees one message at a time. Small lambdas fetch and check
 * the values, with ParseCount behind the numbers, and Shown makes user text fit to print. The help
 * text is kept apart from the parser and has to be changed along with it.
 */
#include "launcher/CommandLine.h"
#include "launcher/PictureWindows.h"

#include <cstdio>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <set>

namespace Crashmoor {
namespace {

// An argument as the message shows it: what a terminal would not show plainly is escaped.
std::string Shown(const std::string& text) {
    // Counted in bytes. Longer text is cut here and gets three dots, so a huge argument cannot
    // flood the message.
    constexpr size_t MOST = 80;
    std::string out;
    // The unsigned type matters: as negative chars, the bytes of UTF-8 letters would pass the test
    // for less than 0x20 and be escaped. This way they are copied as they are.
    for (unsigned char c : text.substr(0, MOST)) {
        if (c < 0x20 || c == 0x7f) {
            static constexpr char HEX[] = "0123456789abcdef";
            // Two hex digits, high half first: an escape character, 0x1b, is shown as \x1b.
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > MOST) out += "...";
    return out;
}

// A count written as plain decimal digits, from `least` to `most`; otherwise the reason.
bool ParseCount(const std::string& option, const std::string& text, uint64_t least, uint64_t most, uint64_t& out,
                std::string& error) {
    const std::string shown = '\'' + Shown(text) + '\'';
    // Emptiness is tested first so that there is a first character to read. Any sign is refused,
    // so -0 and +5 are errors too.
    if (text.empty() || text[0] == '-' || text[0] == '+') {
        error = option + " needs a whole number, got " + shown;
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reports out of range for a number that is too long and is followed by other
    // characters. This tells the two apart: twenty nines are too large, while twenty nines and an
    // x are not a whole number.
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Two ways to be too large: the number does not fit 64 bits, or it fits but exceeds the
    // option's own limit, as 5000 does for --safe-inset with its 4096.
    if ((ec == std::errc::result_out_of_range && digitsOnly) || (ec == std::errc() && ptr == end && out > most)) {
        error = option + " is too large (at most " + std::to_string(most) + "), got " + shown;
        return false;
    }
    // from_chars stops at the first character that is not a digit, so for 12abc it succeeds with
    // ptr at the a; only a ptr at the end means that all of the text was used.
    if (ec != std::errc() || ptr != end) {
        error = option + " needs a whole number, got " + shown;
        return false;
    }
    if (out < least) {
        error = option + " needs at least " + std::to_string(least) + ", got " + shown;
        return false;
    }
    return true;
}

} // namespace

// The caller must look at error before using the result: when it is set, the returned options hold
// only what was read up to the problem.
CommandLine CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    error.clear();
    std::set<std::string> given; // the options seen so far ("-h" counts as "--help")
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& a = args[i];
        // insert reports false for an option already in the set. Option values never get here,
        // because value steps over them, so the same word may be used as a value twice.
        if (!a.empty() && a[0] == '-' && !given.insert(a == "-h" ? "--help" : a).second) {
            error = Shown(a) + " is given twice: give it once";
            break;
        }
        // Takes the next argument as it stands, even if it begins with a dash, which is what lets
        // --report accept a lone -. Moving i on keeps the loop from reading the value as an
        // option. The reference a stays bound to the option itself, so messages still name it.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        // Sets the option only when the number is valid; otherwise it stays unset and error holds
        // the reason, which ends the loop.
        auto count = [&](std::optional<uint64_t>& out, uint64_t least, uint64_t most) {
            if (auto v = value("a number")) {
                uint64_t n = 0;
                if (ParseCount(a, *v, least, most, n, error)) out = n;
            }
        };
        // An empty name is refused here, so a folder option that is set always names something.
        auto folder = [&](std::optional<std::string>& out) {
            if (auto v = value("a folder")) {
                if (v->empty()) {
                    error = a + " needs a folder, got ''";
                } else {
                    out = *v;
                }
            }
        };
        // Reading goes on after this flag, so a faulty option later on the line still ends in an
        // error.
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--check-content") {
            cl.checkContent = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            count(cl.frames, 1, MAX_FRAMES);
        } else if (a == "--fights") {
            count(cl.fights, 1, MAX_FIGHTS);
        } else if (a == "--report") {
            if (auto v = value("a file or -")) {
                if (v->empty()) {
                    error = "--report needs a file or -, got ''";
                } else {
                    cl.report = *v;
                }
            }
        } else if (a == "--seed") {
            // The whole 64-bit range is allowed, 0 included, so only a number that does not fit is
            // too large.
            count(cl.seed, 0, std::numeric_limits<uint64_t>::max());
        } else if (a == "--save-dir") {
            folder(cl.saveDir);
        } else if (a == "--screenshot") {
            if (auto v = value("a file name")) cl.screenshot = *v;
        } else if (a == "--scene") {
            if (auto v = value("a scene name")) {
                if (*v == "fight" || *v == "menu" || *v == "leagues" || *v == "hangar") cl.scene = *v;
                else error = "--scene knows 'fight', 'menu', 'leagues' and 'hangar', got '" + Shown(*v) + "'";
            }
        } else if (a == "--at") {
            if (auto v = value("a number of seconds")) {
                char* end = nullptr;
                const double seconds = std::strtod(v->c_str(), &end);
                // The end pointer must reach the end of the text, so 3s is refused. The negated
                // comparison also catches nan, for which every ordering test is false, and
                // infinity fails the upper limit.
                if (v->empty() || end != v->c_str() + v->size() || !(seconds >= 0.0) || seconds > 3600.0)
                    error = "--at needs seconds between 0 and 3600, got '" + Shown(*v) + "'";
                else cl.at = seconds;
            }
        } else if (a == "--profile") {
            count(cl.profile, 1, MAX_FRAMES);
        } else if (a == "--show") {
            if (auto v = value("a panel name")) {
                // The first two names are checked here and the others by PictureWindows, so a
                // window added there also needs adding to the message below and to Usage.
                if (*v == "pause" || *v == "camera" || PictureWindows::Knows(*v)) cl.show = *v;
                else error = "--show knows 'pause', 'camera', 'settings', 'league-reward' and 'no-connection', got '" + Shown(*v) + "'";
            }
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--overlay") {
            cl.overlay = true;
        } else if (a == "--dev-tools") {
            cl.devTools = true;
        } else if (a == "--content") {
            folder(cl.contentDir);
        } else if (a == "--replay") {
            if (auto v = value("a replay file")) {
                if (v->empty()) error = "--replay needs a replay file, got ''";
                else cl.replay = *v;
            }
        } else if (a == "--balance") {
            count(cl.balance, 1, MAX_FIGHTS);
        } else if (a == "--workers") {
            count(cl.workers, 1, MAX_WORKERS);
        } else if (a == "--out") {
            folder(cl.out);
        } else if (a == "--fresh-saves") {
            cl.freshSaves = true;
        } else if (a == "--league") {
            if (auto v = value("a league number")) {
                int n = 0;
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                // from_chars accepts a minus sign for an int, so -1 is read as a number and it is
                // the range test that judges it.
                if (v->empty() || ec != std::errc() || ptr != v->data() + v->size() || n < MIN_LEAGUE || n > MAX_LEAGUE)
                    error = "--league needs a league number from " + std::to_string(MIN_LEAGUE) + " to " +
                            std::to_string(MAX_LEAGUE) + ", got '" + Shown(*v) + "'";
                else cl.league = n;
            }
        } else if (a == "--size") {
            if (auto v = value("a size like 1280x720")) {
                // Splits at the first x. In 1280x720x2 the second part is 720x2, which ParseCount
                // refuses.
                const size_t x = v->find('x');
                uint64_t w = 0, h = 0;
                if (x == std::string::npos) error = "--size needs a size like 1280x720, got '" + Shown(*v) + "'";
                else if (ParseCount(a, v->substr(0, x), 64, 16384, w, error) && ParseCount(a, v->substr(x + 1), 64, 16384, h, error)) {
                    cl.width = w;
                    cl.height = h;
                }
            }
        } else if (a == "--safe-inset") {
            count(cl.safeInset, 0, 4096);
        } else if (a == "--no-hud") {
            cl.noHud = true;
        } else if (a == "--at-announcement") {
            cl.atAnnouncement = true;
        } else {
            // Arguments without a dash end up here as well, as no option takes a loose word.
            error = "unknown option '" + Shown(a) + "' (see --help)";
        }
    }
    // These tests wait until all the options are read, so the order in which they were typed does
    // not matter. Each one asks first whether error is still empty, which makes the order of the
    // tests decide which message wins.
    if (error.empty() && cl.frames && !cl.headless) error = "--frames runs without a window: add --headless";
    if (error.empty() && cl.headless && (cl.screenshot || cl.profile)) error = "--screenshot and --profile need a display: drop --headless";
    if (error.empty() && cl.show && !cl.screenshot) error = "--show opens a panel for a screenshot: add --screenshot FILE";
    if (error.empty() && cl.atAnnouncement && !cl.screenshot)
        error = "--at-announcement times a screenshot: add --screenshot FILE";
    // Options of a window or of a screenshot would do nothing here: said rather than ignored.
    if (error.empty() && cl.headless)
        for (const char* windowOnly : {"--scene", "--at", "--size", "--safe-inset", "--fullscreen", "--overlay"})
            if (given.count(windowOnly)) {
                error = std::string(windowOnly) + " does nothing without a window: drop it or --headless";
                break;
            }
    // The typed options are asked again here, now for runs with a window: --scene fight names the
    // default scene and still needs --screenshot.
    if (error.empty() && given.count("--scene") && !cl.screenshot)
        error = "--scene picks the scene of a screenshot: add --screenshot FILE";
    if (error.empty() && given.count("--at") && !cl.screenshot) error = "--at times a screenshot: add --screenshot FILE";
    if (error.empty() && cl.fights && !cl.headless) error = "--fights runs without a window: add --headless";
    if (error.empty() && cl.fights && cl.frames) error = "--fights and --frames cannot be used together";
    // A replay is accepted as well as a fight count, since both can produce report lines.
    if (error.empty() && cl.report && !cl.fights && !cl.replay) error = "--report writes fight reports: add --fights N";
    if (error.empty() && cl.replay && (cl.fights || cl.frames || cl.balance))
        error = "--replay plays one recorded fight: drop --fights, --frames and --balance";
    if (error.empty() && cl.replay && cl.report && !cl.headless) error = "--report with --replay needs --headless";
    if (error.empty() && cl.freshSaves && !cl.fights) error = "--fresh-saves starts each fight from a fresh save: add --fights N";
    // --fresh-saves has already been tied to --fights above, so a league always comes with fights
    // to play in it.
    if (error.empty() && cl.league && !cl.balance && !cl.freshSaves) error = "--league picks the league of fresh saves: add --balance N or --fresh-saves";
    if (error.empty() && (cl.out || cl.workers) && !cl.balance) error = "--out and --workers belong to the balance lab: add --balance N";
    // Comes after the test that ties --out and --workers to --balance, so the lab's own options
    // are settled before its clashes with the single-process modes.
    if (error.empty() && cl.balance && (cl.headless || cl.fights || cl.frames))
        error = "--balance runs its own headless fights: drop --headless, --fights and --frames";
    // A headless run needs an end: a frame count, a fight count or a replay.
    if (error.empty() && cl.headless && !cl.frames && !cl.fights && !cl.replay && !cl.help && !cl.version && !cl.checkContent)
        error = "--headless needs --frames N or --fights N (when to quit), or --replay FILE";
    return cl;
}

std::string CommandLine::UsageLine() { return "Usage: crashmoor [options] (see --help)"; }

// The limits, defaults and names in this text are typed by hand, while Parse uses constants such
// as MAX_FRAMES and MAX_FIGHTS. A change to a limit, a scene or a panel has to be made here too.
std::string CommandLine::Usage() {
    return "Usage: crashmoor [options]\n"
           "\n"
           "  (no options)          play the game\n"
           "  --headless            run without a window\n"
           "  --frames N            with --headless: run N frames of 1/60 s (1 to 1000000000), then quit\n"
           "  --fights N            with --headless: play N fights of the saved league (1 to 1000000), then quit\n"
           "  --screenshot FILE     play to the moment --at names, save a PNG of it and quit\n"
           "  --scene NAME          the scene of the screenshot: fight (default), menu (the main menu)\n"
           "                        leagues (the menu's leagues window) or hangar\n"
           "  --at SECONDS          game seconds before the screenshot (default 3)\n"
           "  --show pause|camera   with --screenshot: the picture shows the pause panel or the camera panel open\n"
           "  --at-announcement     with --screenshot: from --at on, the picture is of the next hit announced\n"
           "                        (its words and points in full view; at most 30 s later)\n"
           "  --show settings       the same with the main menu's settings open (--scene menu)\n"
           "  --show league-reward|no-connection   the same over a finished round's completion window\n"
           "                        (--scene fight --at 84): the league reward panel or the no-connection window\n"
           "  --profile N           draw N frames as fast as possible and print their cost\n"
           "  --fullscreen          start in fullscreen (F11 or Alt+Enter toggles it)\n"
           "  --overlay             start with the frame-time overlay shown (F3 toggles it)\n"
           "  --size WxH            the window's size (default 1280x720)\n"
           "  --safe-inset PIXELS   keep the UI that many pixels clear of the left and right edges (a notch)\n"
           "  --no-hud              fight without the HUD, driver markers and screen effects (for measuring)\n"
           "  --dev-tools           show the developer tools (end the round, ads, driving parameters)\n"
           "  --report FILE|-       with --fights: append one JSON line per fight to FILE (- for stdout)\n"
           "  --replay FILE         watch a recorded fight (the save folder's replays/ keeps the last ten);\n"
           "                        with --headless --report -: play it again and print its report line\n"
           "  --fresh-saves         with --fights: every fight from a fresh save (in --league L)\n"
           "  --balance N           play N fights on every core and write balance.json and balance.html\n"
           "  --league L            the league of the balance lab's fresh saves (default 0)\n"
           "  --out DIR             where the balance lab writes (default balance/)\n"
           "  --workers W           balance lab worker processes (default: one per core)\n"
           "  --seed S              seed the game's random numbers (the same seed plays the same game)\n"
           "  --save-dir DIR        keep saves and the log in DIR (also: CRASHMOOR_SAVE_DIR)\n"
           "  --content DIR         load content from DIR (also: CRASHMOOR_CONTENT)\n"
           "  --check-content       load every content file, list the problems, exit 1 if any\n"
           "  --version             print the version\n"
           "  --help                print this help\n";
}

} // namespace Crashmoor
