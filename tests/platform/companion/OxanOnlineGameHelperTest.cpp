#include "platform/companion/OxanOnlineGameHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace companion {
namespace {

TEST(CompanionBridgeTest, OneSharedBridgeRecordsEveryCallInOrderAndReportsNoToken) {
    auto& bridge = OxanOnlineGameHelper::Instance();
    EXPECT_EQ(&bridge, &OxanOnlineGameHelper::Instance());
    bridge.ClearCalls();
    bridge.Init(true, 1);
    bridge.InitStatistics("key");
    bridge.UpdateLevel(12);
    bridge.setStatisticsToken("tok");
    EXPECT_FALSE(bridge.GetHasToken());
    EXPECT_EQ(bridge.GetToken(), "");
    EXPECT_FALSE(bridge.GetIsOpenVpn());
    EXPECT_EQ(bridge.GetCheatDetectorStatus("com.example"), 0);
    bool called = false;
    bridge.OpenPictureSelector([&](std::string) { called = true; }, [&] { called = true; });
    EXPECT_FALSE(called);
    const std::vector<CompanionCall> expected = {
        {"init", {"true", "1"}}, {"initStatistics", {"key"}}, {"updateLevel", {"12"}},
        {"setToken", {"tok"}}, {"getHasToken", {}}, {"getToken", {}}, {"isOpenVpn", {}},
        {"getCheatDetectorStatus", {"com.example"}}, {"setCallback", {}}, {"openGallery", {}}};
    EXPECT_EQ(bridge.Calls(), expected);
}

}  // namespace
}  // namespace companion
