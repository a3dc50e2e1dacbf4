/*
 * Declares a static set of calls to initialize, load and show ads by placement id. The calls
 * return nothing, so an outcome comes back through the listener object passed with each call.
 * Banners follow another pattern: their callbacks are plain functions grouped in option structs.
 * Because listeners run on the event thread while Advertisement belongs to the main thread, a
 * listener that wants to load or show in reply has to hand that work over first.
 */
#pragma once
#include "ads/networks/SimulatedAd.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The simulated Unity Ads SDK, shaped like its C# surface. Listeners are called on the
// network's event thread; the SDK keeps each one until its call has been made.
namespace ads::sim::unity {

// The same name has a different number in each enum: UNKNOWN is 0 here, 5 for load, 7 for show.
// Compare by name within one enum and never cast across.
enum class UnityAdsInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class UnityAdsLoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT, UNKNOWN };
enum class UnityAdsShowError {
    NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, INVALID_ARGUMENT, NO_CONNECTION, ALREADY_SHOWING,
    INTERNAL_ERROR, UNKNOWN,
};
enum class UnityAdsShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

std::string_view ToString(UnityAdsInitializationError error);
std::string_view ToString(UnityAdsLoadError error);
std::string_view ToString(UnityAdsShowError error);
std::string_view ToString(UnityAdsShowCompletionState state);

class IUnityAdsInitializationListener {
public:
    virtual ~IUnityAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(UnityAdsInitializationError error, const std::string& message) = 0;
};

class IUnityAdsLoadListener {
public:
    virtual ~IUnityAdsLoadListener() = default;
    // The placement id comes back with the result, so one listener can serve several placements.
    virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error,
                                        const std::string& message) = 0;
};

class IUnityAdsShowListener {
public:
    virtual ~IUnityAdsShowListener() = default;
    virtual void OnUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error,
                                       const std::string& message) = 0;
    virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
    // The call alone does not mean the ad was watched: SKIPPED arrives here too, so check the
    // state before granting anything.
    virtual void OnUnityAdsShowComplete(const std::string& placementId, UnityAdsShowCompletionState state) = 0;
};

enum class BannerPosition { BOTTOM_CENTER };

// Neither callback receives the placement id; a caller with several placements has to capture it.
struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(std::string message)> errorCallback;
};

struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
};

// Advertisement: main thread only.
class Advertisement {
public:
    static void Initialize(const std::string& gameId, bool testMode,
                           std::shared_ptr<IUnityAdsInitializationListener> listener);
    static bool isInitialized();
    static void Load(const std::string& placementId, std::shared_ptr<IUnityAdsLoadListener> listener);
    static void Show(const std::string& placementId, std::shared_ptr<IUnityAdsShowListener> listener);

    class Banner {
    public:
        static void SetPosition(BannerPosition position);
        static void Load(const std::string& placementId, BannerLoadOptions options);
        static void Show(const std::string& placementId, BannerOptions options);
        static void Hide(bool destroy = false);
    };
};

}  // namespace ads::sim::unity
