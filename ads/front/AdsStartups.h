#pragma once
#include "ads/mediation/MainThreadRelay.h"
#include "ads/mediation/NetworkRegistry.h"

#include <functional>
#include <string>

namespace ads {

// The start-up classes of the five networks. Each starts its SDK in its constructor and,
// for the counted networks, calls `report` once on the main thread when the SDK is up.
// They are held only so that they stay alive while their SDK may still answer.
class AdsBase {
public:
    virtual ~AdsBase() = default;

protected:
    using Report = std::function<void()>;
    // Starts platform's SDK when an adapter is bound; `started` runs on the main thread.
    void Start(AdsPlatform platform, const std::string& appId,
               std::function<void(const NetworkStartResult&)> started);

    MainThreadRelay relay_;
};

class GoogleAds : public AdsBase {
public:
    explicit GoogleAds(Report report);
};

class FacebookAds : public AdsBase {
public:
    explicit FacebookAds(Report report);  // the SDK starts without an app id
};

class IronSourceAds : public AdsBase {
public:
    IronSourceAds(const std::string& appKey, Report report);
    std::string appKey;
};

class UnityAds : public AdsBase {
public:
    explicit UnityAds(const std::string& gameId);
};

class PangleAds : public AdsBase {
public:
    PangleAds(const std::string& appId, Report report);
    std::string ADAppID;
};

}  // namespace ads
