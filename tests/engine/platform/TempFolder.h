#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under /tmp, removed with everything in it when the test ends.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = "/tmp/plankfall-test-XXXXXX";
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Sets an environment variable for the scope and puts the old value back afterwards.
struct ScopedEnv {
    std::string name;
    std::string old;
    bool had;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        const char* current = std::getenv(name.c_str());
        had = current != nullptr;
        if (had) old = current;
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    ~ScopedEnv() {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};
