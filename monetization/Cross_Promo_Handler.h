// The cross promotion: a JSON descriptor of the maker's other apps, downloaded from
// `configFileUrl` and cached with the apps' icons in the data folder, is scanned for apps
// not installed on the device; on request a pop-up shows one of them, and a tap opens its
// store page. The handler's object survives scene changes; the mediation manager finds it
// through `instance()`.
//
// What one descriptor can cost is bounded: at most `kMaxApps` apps are taken from it, and a
// scan of the icons stops downloading once it has spent its bytes or its time
// (`ScanLimits`); what is left out is logged.
//
// The descriptor parser is a plain function of the text, so tools can feed it any bytes:
//   std::string why;
//   auto desc = Cross_Promo_Handler::parseResponse(bytes, &why);
#pragma once

#include <any>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Http.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "monetization/AdScreenHandler.h"
#include "monetization/CrossPromoItemView.h"

class Cross_Promo_Handler : public engine::Component {
public:
    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APPLIST = "AppsList";
    static constexpr const char* KEY_IOS = "-iOS";
    static constexpr const char* KEY_ANDROID = "-Android";
    // A pop-up shows one app at a time; a server naming thousands only costs downloads.
    static constexpr int32_t kMaxApps = 16;

    // What one scan may spend on icon downloads, over all its requests.
    struct ScanLimits {
        size_t maxBytes = 8u << 20;
        long maxMilliseconds = 60000;
    };

    class AppItem {
    public:
        std::string AppTitle;
        std::string Image_1_Url;
        std::string Id;
        void Print() const;
    };

    class MoreAppsDescriptor {
    public:
        // The apps taken: the list's length, at most `kMaxApps`.
        int32_t AppsCount = 0;
        int32_t Version = 0;
        std::vector<AppItem> Items;
        void Print() const;
    };

    class ItemContainer {
    public:
        std::shared_ptr<engine::Sprite> sprite;
        std::string appName;
        std::function<void()> btnAction;
    };

    // Runs a timed sequence on an owner and keeps the last value it produced.
    class SequenceWithData {
    public:
        // The target gets where to put each value it produces.
        using Target = std::function<engine::Sequence(std::shared_ptr<std::any> result)>;
        SequenceWithData(engine::Component& owner, const Target& target);
        engine::SequenceId sequence;
        std::shared_ptr<std::any> result = std::make_shared<std::any>();
        Target target;
        // Awaitable: until the sequence has ended.
        [[nodiscard]] engine::WaitUntil finished() const;
    };

    bool logOn = false;
    // Empty: the "cross_promo_url" setting.
    std::string configFileUrl;
    engine::Ref<CrossPromoItemView> ItemView_;
    // What the last scan found not installed, in descriptor order; rebuilt by every scan.
    std::vector<int32_t> Not_installed_Apps;
    engine::Ref<AdScreenHandler> AdScreenHandler_;

    // The pop-up is allowed; follows the ironSource rewarded-video availability.
    static bool _start_My_cp;

    [[nodiscard]] static Cross_Promo_Handler* instance();

    void awake() override;
    void start() override;

    void Show_My_Cross_Promo(bool is_random_order);
    void _Cross_Promo_Button_Click();

    // The descriptor in `json`, or nothing (the reason in `error`) when the text is not one.
    [[nodiscard]] static std::optional<MoreAppsDescriptor> parseResponse(std::string_view json,
                                                                        std::string* error = nullptr);

    // The process-wide state back to a fresh launch (a new console file).
    static void resetProcessState();
    // Tighter bounds for tests; a fresh launch has the defaults.
    static void setScanLimits(const ScanLimits& limits);

    [[nodiscard]] const std::optional<MoreAppsDescriptor>& currentDescriptor() const { return _currentDesc; }
    [[nodiscard]] int32_t shownIndex() const { return index_of_promo; }
    [[nodiscard]] const std::string& shownId() const { return id; }

private:
    void loadConfig();
    void checkForUpdates();
    engine::Sequence DownloadJsonDescriptor();
    engine::Sequence updateQuillora(std::string responseJson);
    engine::Sequence updateUI(bool forceReplace);
    engine::Sequence downloadImage(int32_t index, engine::HttpLimits limits, std::shared_ptr<std::any> result);
    bool CheckAppInstallation(const std::string& bundleId);
    void getBtnAction();
    // Starts a sequence of this handler; awaiting the result waits until it has ended.
    engine::WaitUntil run(engine::Sequence s);
    [[nodiscard]] std::string url() const;
    // What the running scan may still spend on the next download; nothing once it is spent.
    [[nodiscard]] std::optional<engine::HttpLimits> scanAllowance(std::string& spentOn) const;

    std::optional<MoreAppsDescriptor> _currentDesc;
    std::optional<ItemContainer> itemData;
    std::string id;
    int32_t index_of_promo = -1;
    int32_t index_Not_installed_Apps = -1;
    bool is_app_installed = false;
    size_t scanBytesLeft_ = 0;
    std::chrono::steady_clock::time_point scanDeadline_;

    static bool _updatesChecked;
    static ScanLimits scanLimits_;
    static engine::Ref<Cross_Promo_Handler> _instance;
};
