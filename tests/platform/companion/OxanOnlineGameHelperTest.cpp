/*
 * Drives the companion bridge and compares the log it keeps of outgoing calls with the expected
 * one. The bridge is reached through a static accessor but its state lasts only as long as the
 * current engine, so an engine has to exist first and a new one starts from nothing. Java objects
 * are made on first use and then kept, and the log shows which of them received a call.
 */
#include "platform/companion/OxanOnlineGameHelper.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace companion {
namespace {

TEST(CompanionBridgeTest, OneBridgePerRunMakesEachJavaObjectOnceAndRecordsWhichObjectEachCallWentTo) {
    engine::Engine engine;
    auto& bridge = OxanOnlineGameHelper::Instance();
    EXPECT_EQ(&bridge, &OxanOnlineGameHelper::Instance());
    EXPECT_TRUE(bridge.Created().empty()) << "nothing is made before a call needs it";
    bridge.Init(true, 1);
    bridge.InitStatistics("key");
    bridge.UpdateLevel(12);
    bridge.UpdateLuckWheel();
    EXPECT_FALSE(bridge.GetIsOpenVpn());
    EXPECT_EQ(bridge.GetCheatDetectorStatus("com.example"), 0);
    // Shared by the callbacks below, so one check covers them all.
    bool called = false;
    bridge.InitInstallReferrer([&](std::string) { called = true; });
    bridge.OpenPictureSelector([&](std::string) { called = true; }, [&] { called = true; });
    bridge.InitInstallReferrer([&](std::string) { called = true; });
    bridge.GoogleLogin("id-token", nullptr, nullptr);
    EXPECT_FALSE(called) << "the stand-in's SDK never calls back";
    // The comparison covers order and count as well as content. Arguments are recorded as text, so
    // 12 becomes "12", and callbacks leave no trace in them: the login lists only its token.
    const std::vector<CompanionCall> expected = {
        {"init", {"true", "1"}},
        {"initStatistics", {"key"}},
        {"updateLevel", {"12"}},
        {"updateLuckWheel", {}},
        {"isOpenVpn", {}},
        {"getCheatDetectorStatus", {"com.example"}},
        {"getInstance", {}, "InstallReferrerManager"},
        {"setCallback", {}, "InstallReferrerManager"},
        {"start", {}, "InstallReferrerManager"},
        {"setCallback", {}, "PictureSelectorHelper"},
        {"openGallery", {}, "PictureSelectorHelper"},
        {"setCallback", {}, "InstallReferrerManager"},  // the stored referrer: no second getInstance
        {"start", {}, "InstallReferrerManager"},
        {"loginGoogle", {"id-token"}, "OxanLoginHelper"}};
    EXPECT_EQ(bridge.Calls(), expected);
    // Objects are listed in the order they were first needed. InstallReferrerManager appears once
    // although two calls used it.
    EXPECT_EQ(bridge.Created(),
              (std::vector<std::string>{"Pallix", "InstallReferrerManager", "PictureSelectorHelper", "OxanLoginHelper"}));
}

TEST(CompanionBridgeTest, TheSdkHoldsTheLastTokenItWasGivenForTheRunOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> given;
        bool hasToken;
        std::string token;
    };
    const std::vector<Case> cases = {
        {"none given", {}, false, ""},
        {"one", {"T"}, true, "T"},
        {"the later one", {"A", "B&x=1"}, true, "B&x=1"},
        {"an empty one holds nothing", {""}, false, ""},
        {"an empty one replaces an earlier", {"A", ""}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;  // each run starts without a token
        auto& bridge = OxanOnlineGameHelper::Instance();
        for (const std::string& token : c.given) bridge.setStatisticsToken(token);
        EXPECT_EQ(bridge.GetHasToken(), c.hasToken);
        EXPECT_EQ(bridge.GetToken(), c.token);
        // The two getters above each add a call, so getHasToken is second from the end. Stopping
        // here on a shorter log keeps the unsigned subtraction below from wrapping around.
        ASSERT_GE(bridge.Calls().size(), 2u);
        EXPECT_EQ(bridge.Calls()[bridge.Calls().size() - 2], (CompanionCall{"getHasToken", {}}));
    }
}

}  // namespace
}  // namespace companion
