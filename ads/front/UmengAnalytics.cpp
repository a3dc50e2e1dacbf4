#include "ads/front/UmengAnalytics.h"

namespace ads {
namespace {
UmengAnalytics::Started& Current() {
    static UmengAnalytics::Started state;
    return state;
}
}  // namespace

void UmengAnalytics::Start(const std::string& appKey, const std::string& channel) {
    Current().started = true;
    Current().appKey = appKey;
    Current().channel = channel;
}

void UmengAnalytics::SetLogEnabled(bool enabled) { Current().logEnabled = enabled; }

const UmengAnalytics::Started& UmengAnalytics::State() { return Current(); }

void UmengAnalytics::Reset() { Current() = {}; }

}  // namespace ads
