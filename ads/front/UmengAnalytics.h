#pragma once
#include <functional>
#include <string>

namespace ads {

// Stand-in for the Umeng analytics SDK: remembers how it was started. Main thread only.
class UmengAnalytics {
public:
    struct Started {
        bool started = false;
        std::string appKey;
        std::string channel;
        bool logEnabled = false;
    };

    static void Start(const std::string& appKey, const std::string& channel);
    static void SetLogEnabled(bool enabled);
    static const Started& State();
    static void Reset();  // also drops the observer
    // Runs at the end of every Start; lets tests see what the game had done by then.
    static void SetStartObserver(std::function<void()> observer);
};

}  // namespace ads
