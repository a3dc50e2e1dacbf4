#pragma once
// Runs the real plankfall binary and captures what it prints.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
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

// The command-line option that gives a run a data folder of its own.
inline std::string DataDir(const std::string& name) { return " --data-dir " + FreshDir(name).string(); }

// Runs a shell command line whose standard error is redirected into errFile.
inline RunResult RunShell(const std::string& command, const std::filesystem::path& errFile) {
    RunResult r;
    if (FILE* pipe = ::popen((command + " 2> " + errFile.string()).c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
        const int status = ::pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
}

// Runs `plankfall ARGS` with the given script text on standard input ("" for none).
inline RunResult RunPlankfall(const std::string& args, const std::string& script = "") {
    const auto dir = FreshDir("run");
    const auto in = dir / "script.txt";
    std::ofstream(in) << script;
    RunResult r = RunShell(std::string(PLANKFALL_BINARY) + " " + args + " < " + in.string(), dir / "stderr.txt");
    std::filesystem::remove_all(dir);
    return r;
}

// The JSON objects among the printed lines, in order.
inline std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
    return lines;
}
