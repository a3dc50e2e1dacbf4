#pragma once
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
    static void Reset();
};

}  // namespace ads
