#pragma once
#include "ads/configuration/AdsDataIDManager.h"
#include "ads/mediation/NetworkRegistry.h"
#include "ads/mediation/WeightedDraw.h"
#include "ads/mediation/WorkState.h"
#include "ads/testads/AdsPlatform.h"

#include "engine/core/Log.h"

#include <array>
#include <map>
#include <memory>

namespace ads {

// The log lines that tell the three managers apart.
struct MediationTexts {
    const char* sortLine;           // {0} network, {1} state
    const char* emptyLine;          // weighted show with nothing loaded
    const char* countLine;          // {0} weighted count, {1} fallback count
    const char* drawnMissingLine;   // drawn network not in the table
    const char* targetMissingLine;  // targeted network not in the table
};

// What the three mediation managers share: the owned workers, the weights, the table of
// loaded workers and the draw lists, refreshed at each show request. Main thread only.
template <class Worker>
class WorkerManager {
public:
    // The worker of a network, or null when the network is switched off.
    Worker* GetWorker(AdsPlatform platform) const { return Slot(platform) ? Slot(platform)->get() : nullptr; }
    // The table entry of a network: its worker has reported a loaded ad and no failure since.
    Worker* GetLoaded(AdsPlatform platform) const {
        auto it = table_.find(platform);
        return it == table_.end() ? nullptr : it->second;
    }
    size_t LoadedCount() const { return table_.size(); }
    const WeightedDraw& DrawLists() const { return draw_; }

protected:
    WorkerManager(const AdsDataIDManager& config, const MediationTexts& texts) : texts_(texts) {
        InitAdsWeight(config);
    }

    void InitAdsWeight(const AdsDataIDManager& config) {
        adsWeights = {{AdsPlatform::Google, config.GoogleWeight},
                      {AdsPlatform::FaceBook, config.FacebookWeight},
                      {AdsPlatform::IronSource, config.IronSourceWeight},
                      {AdsPlatform::Unity, config.UnityWeight},
                      {AdsPlatform::Pangle, config.PangleWeight}};
    }

    // Builds the workers of the switched-on networks in start-up order (Unity Ads, Google,
    // Meta, ironSource, Pangle); each starts loading in its constructor. units: by network.
    template <class Handler, class Factory>
    void CreateWorkers(const AdsDataIDManager& config, Handler* handler, Factory NetworkBinding::*factory,
                       const std::map<AdsPlatform, std::string>& units) {
        const std::pair<AdsPlatform, bool> order[] = {
            {AdsPlatform::Unity, config.UnityAds}, {AdsPlatform::Google, config.GoogleAds},
            {AdsPlatform::FaceBook, config.FacebookAds}, {AdsPlatform::IronSource, config.IronSourceAds},
            {AdsPlatform::Pangle, config.PangleAds}};
        for (const auto& [platform, on] : order) {
            if (!on) continue;
            const NetworkBinding* binding = NetworkRegistry::Require(platform, factory);
            if (!binding) continue;
            const auto unit = units.find(platform);
            *Slot(platform) = (binding->*factory)(unit == units.end() ? std::string() : unit->second, handler);
        }
    }

    void WorkerLoadResult() {
        draw_.Clear();
        for (AdsPlatform platform : kAdsPlatforms)
            if (Worker* worker = GetWorker(platform)) AddWorkers(worker, platform);
    }

    void AddWorkers(Worker* worker, AdsPlatform platform) {
        const WorkState state = worker->GetWorkState();
        engine::LogLine(fmt::format(fmt::runtime(texts_.sortLine), ToString(platform), ToString(state)));
        if (state == WorkState::LoadSuccess) {
            table_[platform] = worker;
            draw_.Add(platform, adsWeights[platform]);
        } else if (state == WorkState::LoadFail) {
            table_.erase(platform);
        }
    }

    struct Pick {
        bool nothingLoaded = false;
        AdsPlatform drawn = AdsPlatform::None;
        Worker* worker = nullptr;  // null when nothing is loaded or the drawn one is missing
    };

    // Refresh and weighted draw, logging as a weighted show does.
    Pick DrawForShow() {
        WorkerLoadResult();
        Pick pick;
        pick.nothingLoaded = table_.empty() || draw_.Empty();
        if (pick.nothingLoaded) {
            engine::LogLine(texts_.emptyLine);
            return pick;
        }
        engine::LogLine(fmt::format(fmt::runtime(texts_.countLine), draw_.WeightedCount(), draw_.ZeroCount()));
        pick.drawn = draw_.Draw();
        pick.worker = GetLoaded(pick.drawn);
        if (pick.worker) engine::Log("Zorvik ShowAd AdsPlatform:{0}", ToString(pick.drawn));
        else engine::LogLine(texts_.drawnMissingLine);
        return pick;
    }

    // Refresh, then the table entry of platform; logs the kind's "Null" line when absent.
    Worker* TargetForShow(AdsPlatform platform) {
        WorkerLoadResult();
        Worker* worker = GetLoaded(platform);
        if (!worker) engine::LogLine(texts_.targetMissingLine);
        return worker;
    }

    std::map<AdsPlatform, int32_t> adsWeights;

private:
    std::unique_ptr<Worker>* Slot(AdsPlatform platform) {
        const auto i = size_t(platform);
        return i < workers_.size() ? &workers_[i] : nullptr;
    }
    const std::unique_ptr<Worker>* Slot(AdsPlatform platform) const {
        const auto i = size_t(platform);
        return i < workers_.size() ? &workers_[i] : nullptr;
    }

    MediationTexts texts_;
    std::array<std::unique_ptr<Worker>, 5> workers_;
    std::map<AdsPlatform, Worker*> table_;
    WeightedDraw draw_;
};

}  // namespace ads
