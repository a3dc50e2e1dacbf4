#pragma once
// Runs the real plankfall binary and captures what it prints.
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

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

// The start of a command line that runs a window under a virtual display: software GL, no sound
// card, no leak check (the GL and D-Bus libraries keep a few blocks in modules already unloaded
// when it would run). xvfb-run -a takes the first free display, and two test processes starting
// together can take the same one; each process starts its search at a number of its own.
inline std::string InVirtualDisplay(const std::string& screen = "1024x1024x24") {
    return "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
           std::to_string(100 + ::getpid() % 5000) + " -s \"-screen 0 " + screen + "\" ";
}

inline bool HaveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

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

// The command line run without root's power over file permissions: as nobody when the tests
// run as root.
inline std::string Unprivileged(const std::string& command) {
    return (::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") + command;
}

// A game left running while the test does other things; it reads driver commands from the test.
class BackgroundGame {
public:
    BackgroundGame(const std::string& command, const std::filesystem::path& dir)
        : out_(dir / "background-out.txt"), err_(dir / "background-err.txt") {
        pipe_ = ::popen((command + " > " + out_.string() + " 2> " + err_.string()).c_str(), "w");
    }
    ~BackgroundGame() { Finish(); }

    void Send(const std::string& line) {
        if (!pipe_) return;
        std::fputs((line + "\n").c_str(), pipe_);
        std::fflush(pipe_);
    }
    // Waits until the game has printed text on standard output; false after the time is up.
    bool WaitFor(const std::string& text, double seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (Read(out_).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Quits the game and gives its exit code.
    int Finish() {
        if (!pipe_) return code_;
        Send("quit");
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }
    std::string Err() const { return Read(err_); }

private:
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path out_, err_;
    FILE* pipe_ = nullptr;
    int code_ = -1;
};
