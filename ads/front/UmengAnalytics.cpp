/*
 * Keeps the start-up settings in one static record and tells a single observer after each start;
 * nothing is sent anywhere.
 */
#include "ads/front/UmengAnalytics.h"

namespace ads {
namespace {
UmengAnalytics::Started& Current() {
    static UmengAnalytics::Started state;
    return state;
}
std::function<void()>& Observer() {
    static std::function<void()> observer;
    return observer;
}
}  // namespace

void UmengAnalytics::Start(const std::string& appKey, const std::string& channel) {
    Current().started = true;
    Current().appKey = appKey;
    Current().channel = channel;
    // The record is filled first, so an observer that reads State() sees the new key and channel.
    if (Observer()) Observer()();
}

void UmengAnalytics::SetLogEnabled(bool enabled) { Current().logEnabled = enabled; }

const UmengAnalytics::Started& UmengAnalytics::State() { return Current(); }

void UmengAnalytics::Reset() {
    Current() = {};
    Observer() = nullptr;
}

void UmengAnalytics::SetStartObserver(std::function<void()> observer) { Observer() = std::move(observer); }

}  // namespace ads
