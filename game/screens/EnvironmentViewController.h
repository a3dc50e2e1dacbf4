#pragma once
#include "content/environments/EnvironmentTable.h"
#include "engine/core/Object.h"
#include "game/screens/ViewController.h"

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace Varnel {

class EnvironmentItemController;
class HomeViewController;

// The environment picker that the home screen's play button opens: a row of entries that
// scrolls freely, each bought once and then picked to start a round in it.
class EnvironmentViewController : public ViewController {
public:
    engine::Ref<engine::ui::RectTransform> scrollViewTrans;

    void OnShow() override;
    void CloseBtn();
    // The home scene has loaded again: each entry decides its lock afresh on its next frame.
    void OnNewScene();

    const std::vector<engine::Ref<EnvironmentItemController>>& Items() const { return items_; }

    // The panel built from content/screens/environment.json under the home view, one entry
    // per environment of the table; inactive until the play button opens it.
    static EnvironmentViewController& Build(engine::ui::RectTransform& parent, HomeViewController& home,
                                            const std::vector<content::environments::EnvironmentEntry>& table);

    const char* ClassName() const override { return "EnvironmentViewController"; }
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Ref<HomeViewController> home_;
    engine::Ref<engine::ui::Button> closeBtn_;
    std::vector<engine::Ref<EnvironmentItemController>> items_;
};

// The shipped environment table, checked against the store's fixed keys and the skins' names;
// throws std::runtime_error naming file, entry, field and rule.
const std::vector<content::environments::EnvironmentEntry>& ShippedEnvironments();

}  // namespace Varnel
