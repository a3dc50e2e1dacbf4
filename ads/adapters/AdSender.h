#pragma once
#include <memory>

namespace ads {

// The ad object an SDK event came from. An SDK may still raise events of an ad object its
// owner has replaced or dropped, so the owner takes an event only from the ad it means.
template <class Ad>
class AdSender {
public:
    explicit AdSender(const std::shared_ptr<Ad>& ad) : ad_(ad) {}
    // Compares identities through the weak handle, so a new ad at a freed address never matches.
    bool Is(const std::shared_ptr<Ad>& ad) const { return ad && ad_.lock() == ad; }

private:
    std::weak_ptr<Ad> ad_;
};

}  // namespace ads
