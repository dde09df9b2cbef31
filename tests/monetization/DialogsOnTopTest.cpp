// The pop-ups that open over other screens can be reached by a finger where the player sees
// them: at the middle of each control, the UI's hit test at the headless screen size lands on
// the control itself, not on the panel it was opened over.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerClick.h"
#include "engine/ui/UILayout.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// One row of the test. The lines run in order on a fresh host and the controls are looked up after
// the last of them, so the lines must leave the dialog open.
struct Case {
    const char* what;
    std::vector<std::string> lines;     // console lines that open the dialog
    std::vector<std::string> controls;  // paths of the controls a finger must reach
};

TEST(DialogsOnTop, EveryControlOfAnOpenedPopUpIsReachableWhereItIsDrawn) {
    // Two rows copy this list and append their own lines, so a change here alters the way to both
    // of their dialogs.
    const std::vector<std::string> toPause = {
        "installed com.tendays.junglehunter", "start", "until scene == \"Home\" within 3.2",
        "ad ironsource rewarded deliver availability true", "pref set tutorial int 1", "pref set Level_survival int 1",
        "load GamePlay_Surv", "press @SkipButton", "frames 1", "press @ObjectiveOkButton", "frames 1"};
    std::vector<std::string> promo = toPause;
    promo.insert(promo.end(), {"press @PauseButton", "frames 30"});
    std::vector<std::string> adPanel = toPause;
    // The frame between down and up lets an update see F1 held before it is let go.
    adPanel.insert(adPanel.end(), {"key F1 down", "frames 1", "key F1 up", "press @LogAdsButton"});
    // The log's own button sits in the header, outside the panel it opens, and has to stay
    // reachable while that panel is up.
    std::vector<std::string> adControls = {"LogConsole/LogPanel/LogHeader/LogAdsButton", "LogConsole/AdTestPanel/CloseButton"};
    for (const char* b : {"VideoButton", "AdmobVideoButton", "VidnetButton", "PauseAdButton", "InterstitialButton",
                          "IronLoadButton", "IronInterButton", "OfferwallButton", "BannerButton", "HideBannerButton",
                          "IronBannerButton", "LoadHomeButton"})
        adControls.push_back(std::string("LogConsole/AdTestPanel/") + b);
    const Case cases[] = {
        {"the cross promotion over the pause panel", promo,
         {"CrossPromo/PromoDialog/CloseButton", "CrossPromo/PromoDialog/InstallButton"}},
        {"the level end's pop-up beside the rate request", {"prefs reset", "load LevelEnd", "frames 1"},
         {"Canvas/PopUp/PopUpButton", "Canvas/PopUp/CloseButton", "Canvas/RateDialog/RateDialogNoButton"}},
        {"the ad test panel opened from the log", adPanel, adControls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This static call acts on state that no single host owns, so it comes before the next
        // host is built and keeps rows independent.
        ConsoleRegistry::resetAll();
        // Declared before the host and therefore destroyed after it, so the data folder outlasts
        // its user.
        TempFolder data("tendays-dialogs");
        GameHostOptions options;
        options.dataDir = data.path();
        GameHost host(options);
        ASSERT_TRUE(host.ok()) << host.error();
        std::ostringstream out;
        CommandInterpreter console(host, out, ".");
        for (const std::string& line : c.lines) ASSERT_NO_THROW(console.execute(line)) << line << "\n" << out.str();
        UILayout layout;
        // Built only once the row's lines have run, because the rectangles must be those of the
        // open dialog.
        layout.build(host.runtime(), 1280, 720);
        for (const std::string& path : c.controls) {
            GameObject* control = host.runtime().find(path);
            ASSERT_TRUE(control) << path << " is not shown";
            const UiNode* node = layout.find(control);
            ASSERT_TRUE(node) << path << " was not laid out";
            // Half the size is added to the corner: x 100 with width 40 gives 120.
            Vector2 middle{node->screen.x + node->screen.width / 2, node->screen.y + node->screen.height / 2};
            GameObject* hit = layout.hitTest(middle);
            // The click handler of the hit object is compared, not the object itself, so a hit on
            // something drawn inside the control can still count.
            EXPECT_EQ(clickHandlerOf(hit), control) << path << " is covered by " << (hit ? hit->path() : "nothing");
        }
    }
}

}  // namespace
}  // namespace engine
