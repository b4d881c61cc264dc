// crashmoor: the game's entry point. See launcher/CommandLine.h for the options.
#include "launcher/CommandLine.h"
#include "launcher/GameLauncher.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A write past the system's file size limit (ulimit -f) fails instead of ending the game,
    // and each writer handles it as it handles a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const Crashmoor::CommandLine options = Crashmoor::CommandLine::Parse(args, error);
    if (!error.empty()) {
        std::cerr << "crashmoor: " << error << '\n' << Crashmoor::CommandLine::UsageLine() << '\n';
        return 2;
    }
    return Crashmoor::GameLauncher::Run(options, argc > 0 ? argv[0] : "crashmoor");
}
