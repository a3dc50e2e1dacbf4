#pragma once
// Runs the real plankfall binary and captures what it prints.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

struct RunResult {
    int code = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

inline std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("plankfall-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs `plankfall ARGS` with the given script text on standard input ("" for none).
inline RunResult RunPlankfall(const std::string& args, const std::string& script = "") {
    const auto dir = FreshDir("run");
    const auto in = dir / "script.txt", err = dir / "stderr.txt";
    std::ofstream(in) << script;
    const std::string cmd = std::string(PLANKFALL_BINARY) + " " + args + " < " + in.string() + " 2> " + err.string();
    RunResult r;
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
        const int status = ::pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream e(err);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    std::filesystem::remove_all(dir);
    return r;
}
