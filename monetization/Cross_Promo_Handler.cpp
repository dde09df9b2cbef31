/*
 * Promotes other apps: a JSON descriptor lists them, a scan fetches their icons and notes which
 * apps are not installed, and a pop-up offers one with a link to its store page. At start a cached
 * descriptor is scanned first and a fresh one downloaded afterwards; without a cache the download
 * comes first. The network steps are sequences that wait for one another and share the current
 * descriptor and the scan's remaining bytes and time as members. The pop-up works from what the
 * scan left behind, so it refuses until one has finished, and records its answer in the player
 * preferences.
 */
#include "monetization/Cross_Promo_Handler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/console/ConsoleRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/packages/QuilloraMoreApps.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Http.h"
#include "engine/platform/PackageManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "frontend/Catalogue.h"

using engine::PlayerPrefs;

// Nothing in this class sets it to true, so after a launch or a reset the pop-up is refused until
// outside code allows it.
bool Cross_Promo_Handler::_start_My_cp = false;
// Process-wide rather than per object: once an update has been asked for, a finished scan does not
// ask for another one until the reset.
bool Cross_Promo_Handler::_updatesChecked = false;
Cross_Promo_Handler::ScanLimits Cross_Promo_Handler::scanLimits_;
engine::Ref<Cross_Promo_Handler> Cross_Promo_Handler::_instance;

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// The value is of no interest; initialising it registers the reset during static initialisation,
// before any console command can need it.
const bool registeredReset = engine::ConsoleRegistry::addReset([] { Cross_Promo_Handler::resetProcessState(); });

// Whole numbers of the int32 range only: a float outside it would not convert.
bool toInt32(const Json& v, int32_t& out) {
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The bounds are open because the conversion drops the fraction: 2147483647.5 still
        // becomes 2147483647, while 2147483648.0 has no int32 value and converting it would be
        // undefined behaviour. NaN and the infinities are refused first for the same reason.
        if (!std::isfinite(d) || d <= -2147483649.0 || d >= 2147483648.0) return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}

// Gives the app only when its three members are strings; an empty string passes. `why` is written
// on failure alone and names the app by its place in the list, counted from 0.
std::optional<Cross_Promo_Handler::AppItem> parseItem(const Json& node, size_t index, std::string& why) {
    if (!node.is_object()) {
        why = "app " + std::to_string(index) + " is not an object";
        return std::nullopt;
    }
    Cross_Promo_Handler::AppItem item;
    // Pairs each JSON name with the field it fills, so one loop does the check and the copy. The
    // pointers lead into the local `item` and must not outlive this function.
    const std::pair<const char*, std::string*> members[] = {
        {"AppTitle", &item.AppTitle}, {"Image_1_Url", &item.Image_1_Url}, {"Id", &item.Id}};
    for (const auto& [name, into] : members) {
        auto it = node.find(name);
        if (it == node.end() || !it->is_string()) {
            why = "app " + std::to_string(index) + ": \"" + name + "\" must be a string";
            return std::nullopt;
        }
        *into = it->get<std::string>();
    }
    return item;
}

// The file name of the descriptor's address, for the icon error lines.
std::string lastSegment(const std::string& url) {
    // An address without a slash is returned whole, and one that ends in a slash gives an empty
    // name.
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}
}  // namespace

void Cross_Promo_Handler::AppItem::Print() const {
    engine::trace("Title: " + engine::printable(AppTitle) + ", icon url: " + engine::printable(Image_1_Url) +
                  ", id: " + engine::printable(Id));
}

void Cross_Promo_Handler::MoreAppsDescriptor::Print() const {
    engine::trace("Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount));
}

Cross_Promo_Handler::SequenceWithData::SequenceWithData(engine::Component& owner, const Target& t) : target(t) {
    // The target is called in the body because it needs `result`, which its default initialiser
    // has made by then. The sequence and this object share that value, so it can be read after the
    // sequence has ended.
    sequence = owner.startSequence(target(result));
}

engine::WaitUntil Cross_Promo_Handler::SequenceWithData::finished() const {
    // The id is copied so that the condition holds no pointer to this object and stays valid by
    // itself.
    const engine::SequenceId sid = sequence;
    return engine::until([sid] { return !engine::Runtime::current().scheduler().isRunning(sid); });
}

Cross_Promo_Handler* Cross_Promo_Handler::instance() {
    // Looks for a handler in the scene and does not create one, so callers must expect null. A
    // search that found nothing is repeated on the next call.
    if (!_instance) _instance = engine::findObjectOfType<Cross_Promo_Handler>();
    return _instance.get();
}

void Cross_Promo_Handler::awake() { engine::GameObject::dontDestroyOnLoad(gameObject()); }

void Cross_Promo_Handler::start() {
    // With a cached descriptor the pop-up can be ready without waiting for the network; the scan
    // then asks for the update itself when it ends.
    if (engine::FileStore::exists(engine::quillora::descriptorFilePath())) {
        loadConfig();
        startSequence(updateUI(false));
    } else {
        checkForUpdates();
    }
    if (logOn) engine::trace("Quillora: data path: " + engine::quillora::descriptorFilePath().string());
}

void Cross_Promo_Handler::Show_My_Cross_Promo(bool is_random_order) {
    // "is_cross_promo_available" says whether the pop-up went ahead, so every refusal comes
    // before it is written as 1, the first scan not having finished (no app record yet)
    // included.
    if (Not_installed_Apps.empty() || !_start_My_cp || !itemData) {
        engine::trace("Not_Ready_Yet!!!");
        PlayerPrefs::setInt(catalogue::keys::is_cross_promo_available, 0);
        return;
    }
    const auto count = static_cast<int32_t>(Not_installed_Apps.size());

    int32_t p = 0;
    if (is_random_order) {
        p = count > 1 ? engine::Random::range(0, count - 1) : 0;
    } else {
        // Takes the apps in turn. The position starts at -1, so with three apps the calls give 0,
        // 1, 2 and then 0 again. A position left over from a longer list also goes back to 0: with
        // 5 remembered and three apps now, 5 < 2 fails.
        p = index_Not_installed_Apps < count - 1 ? index_Not_installed_Apps + 1 : 0;
        index_Not_installed_Apps = p;
    }

    // `p` is a place in the list, `index` a place in the descriptor: with the list {0, 2, 5}, p =
    // 1 means app 2. The icon files are numbered by the descriptor's places as well.
    const int32_t index = Not_installed_Apps[static_cast<size_t>(p)];
    // Each scan rebuilds the list from the descriptor in use, so only a list set from
    // outside (a scene, the console) can name an app the descriptor does not have.
    if (!_currentDesc || index < 0 || index >= _currentDesc->AppsCount) {
        engine::Log::error("Quillora: Not_installed_Apps names app " + std::to_string(index) +
                           ", which the descriptor does not have");
        PlayerPrefs::setInt(catalogue::keys::is_cross_promo_available, 0);
        return;
    }
    engine::trace(std::to_string(count));
    PlayerPrefs::setInt(catalogue::keys::is_cross_promo_available, 1);
    index_of_promo = index;
    const AppItem& app = _currentDesc->Items[static_cast<size_t>(index)];
    itemData->appName = app.AppTitle;
    // Kept for the button: the tap opens the store page of whatever `id` holds at that moment.
    id = app.Id;
    itemData->sprite = engine::quillora::iconSprite(index);

    // The view and its parts are optional in a scene; the ones that are there are filled before
    // the dialog opens, so it does not appear with the previous app's name or icon.
    if (ItemView_) {
        if (ItemView_->appName) ItemView_->appName->text = itemData->appName;
        if (ItemView_->icon) ItemView_->icon->sprite = itemData->sprite;
    }
    if (ItemView_ && AdScreenHandler_) AdScreenHandler_->showDialog(0);
}

void Cross_Promo_Handler::_Cross_Promo_Button_Click() { getBtnAction(); }

std::optional<Cross_Promo_Handler::MoreAppsDescriptor> Cross_Promo_Handler::parseResponse(std::string_view json,
                                                                                         std::string* error) {
    std::string why;
    // The single way out for a refused text: it logs the reason held in `why` and copies it to the
    // caller if asked. On success `error` is left untouched.
    auto failed = [&]() -> std::optional<MoreAppsDescriptor> {
        engine::Log::error("Quillora: Json parse error: " + why);
        if (error) *error = why;
        return std::nullopt;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which has to be tested before anything else is read from it.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        why = "the text is not JSON";
        return failed();
    }
    if (!root.is_object()) {
        why = "the descriptor is not a JSON object";
        return failed();
    }
    MoreAppsDescriptor desc;
    auto version = root.find(KEY_VERSION);
    if (version == root.end() || !toInt32(*version, desc.Version)) {
        why = std::string("\"") + KEY_VERSION + "\" must be a whole number";
        return failed();
    }
    // The list is looked up under "AppsList-Android" whatever platform the game runs on.
    const std::string listKey = std::string(KEY_APPLIST) + KEY_ANDROID;
    auto list = root.find(listKey);
    if (list == root.end() || !list->is_array()) {
        why = "\"" + listKey + "\" must be an array of apps";
        return failed();
    }
    // The apps past the cap are never shown, so they are not read either.
    const size_t listed = list->size();
    // A list of 20 apps gives 16 taken and 4 reported as left out. `AppsCount` equals the length
    // of `Items` on success, which the loops that index `Items` by the count rely on.
    const size_t taken = std::min(listed, static_cast<size_t>(kMaxApps));
    desc.AppsCount = static_cast<int32_t>(taken);
    for (size_t i = 0; i < taken; ++i) {
        auto item = parseItem((*list)[i], i, why);
        // One bad app among those taken refuses the whole descriptor, since dropping it alone
        // would shift the places that the icon files are named by.
        if (!item) return failed();
        desc.Items.push_back(std::move(*item));
    }
    if (listed > taken)
        engine::Log::warning("Quillora: the descriptor lists " + std::to_string(listed) + " apps; the first " +
                             std::to_string(taken) + " are taken, " + std::to_string(listed - taken) + " left out");
    return desc;
}

// Clears the static state only; the descriptor, list and icons of a handler that still exists stay
// as they are.
void Cross_Promo_Handler::resetProcessState() {
    _start_My_cp = false;
    _updatesChecked = false;
    _instance = {};
    scanLimits_ = {};
}

// Takes effect when the next scan starts, as a running one has already worked out its bytes and
// its deadline.
void Cross_Promo_Handler::setScanLimits(const ScanLimits& limits) { scanLimits_ = limits; }

void Cross_Promo_Handler::loadConfig() {
    std::string text;
    // A failed read leaves the current descriptor alone, whereas a file that is read but does not
    // parse empties it.
    if (!engine::FileStore::read(engine::quillora::descriptorFilePath(), text)) {
        engine::Log::error("Quillora: cannot read " + engine::quillora::descriptorFilePath().string());
        return;
    }
    _currentDesc = parseResponse(text);
}

void Cross_Promo_Handler::checkForUpdates() {
    // Set before the download starts, because the first download ends in a scan that tests this
    // flag; without it that scan would ask for another download, and so on without end.
    _updatesChecked = true;
    startSequence(DownloadJsonDescriptor());
}

engine::Sequence Cross_Promo_Handler::DownloadJsonDescriptor() {
    const std::string address = url();
    const std::shared_ptr<engine::HttpRequest> request = engine::Http::get(address);
    co_await *request;
    // A failed download ends here with the descriptor, list and icons in use unchanged. The flag
    // stays set, so later scans do not try again.
    if (request->networkError()) {
        engine::Log::error("Quillora: descriptor download failed: " + request->error() + " (" + address + ")");
        co_return;
    }
    // An error page is no descriptor even when its body parses (a stale copy behind a failing
    // server, a proxy's page): only a success replaces the cache, as only one gives an icon.
    if (request->status() < 200 || request->status() > 299) {
        engine::Log::error("Quillora: descriptor download failed: HTTP status " + std::to_string(request->status()) +
                           " (" + address + ")");
        co_return;
    }
    co_await run(updateQuillora(request->body()));
}

// The text is taken by value so that the sequence owns it while it waits, independent of the
// request it came from. The descriptor's version is not compared: a text that parses replaces the
// current one.
engine::Sequence Cross_Promo_Handler::updateQuillora(std::string responseJson) {
    std::optional<MoreAppsDescriptor> desc = parseResponse(responseJson);
    if (!desc) {
        engine::Log::error("Quillora: Error parsing downloaded descriptor file");
        co_return;
    }
    const fs::path file = engine::quillora::descriptorFilePath();
    std::string error;
    if (engine::FileStore::exists(file)) {
        // Must be read before the new descriptor takes the old one's place. Going from 5 apps to 3
        // removes icons 3 and 4, which no app would refer to any longer.
        const int32_t before = _currentDesc ? _currentDesc->AppsCount : 0;
        for (int32_t i = desc->AppsCount; i < before; ++i) engine::FileStore::remove(engine::quillora::iconFilePath(i));
        // A failed write is only logged: the new descriptor still serves this run, it just is not
        // stored for the next start.
        if (!engine::FileStore::writeAtomically(file, responseJson, error))
            engine::Log::error("Quillora: cannot write the descriptor: " + error);
        _currentDesc = std::move(desc);
        // The icons are fetched again because their files are numbered by place, and the same
        // number may now belong to another app.
        co_await run(updateUI(true));
    } else {
        if (logOn) engine::trace("Quillora: First time file load");
        if (!engine::FileStore::writeAtomically(file, responseJson, error))
            engine::Log::error("Quillora: cannot write the descriptor: " + error);
        _currentDesc = std::move(desc);
        co_await run(updateUI(false));
    }
}

engine::Sequence Cross_Promo_Handler::updateUI(bool forceReplace) {
    // The list is what this scan finds. It used to be appended to at every scan, so a cached
    // start followed by a fresh download listed every app twice, and after a shorter
    // descriptor it named apps the descriptor no longer had.
    Not_installed_Apps.clear();
    // The list has been emptied by now, so without a descriptor the pop-up refuses instead of
    // offering apps from an earlier scan.
    if (!_currentDesc) {
        engine::Log::error("Quillora: desciptor is NULL");
        co_return;
    }
    engine::trace(std::to_string(_currentDesc->AppsCount) + "_currentDesc.AppsCount");
    // The allowance is per scan and shared by its downloads; `downloadImage` takes the received
    // bytes off it, and the deadline is fixed here once.
    scanBytesLeft_ = scanLimits_.maxBytes;
    scanDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(scanLimits_.maxMilliseconds);
    std::string spentOn;
    std::string leftOut;
    for (int32_t i = 0; i < _currentDesc->AppsCount; ++i) {
        // An icon already on disk costs nothing, so unless replacement is forced its app is listed
        // even after the allowance has run out.
        if (forceReplace || !engine::FileStore::exists(engine::quillora::iconFilePath(i))) {
            const std::optional<engine::HttpLimits> allowance = scanAllowance(spentOn);
            if (!allowance) {
                leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(i);
                // Goes on rather than stopping, because later apps may have their icons on disk
                // and need no allowance.
                continue;
            }
            SequenceWithData download(*this, [this, i, limits = *allowance](std::shared_ptr<std::any> out) {
                return downloadImage(i, limits, out);
            });
            co_await download.finished();
            // Other sequences can run during the wait and replace the descriptor, so the place is
            // checked again before it is used as an index.
            if (!_currentDesc || i >= _currentDesc->AppsCount) break;
            // The pointer form of `any_cast` gives null for an empty value instead of throwing,
            // and a download that failed leaves the value empty.
            const bool* ok = std::any_cast<bool>(download.result.get());
            if (!ok || !*ok) {
                engine::Log::error("Quillora: Failded to load image");
                continue;
            }
        }
        if (!CheckAppInstallation(_currentDesc->Items[static_cast<size_t>(i)].Id)) Not_installed_Apps.push_back(i);
    }
    if (!leftOut.empty())
        engine::Log::warning("Quillora: the icon scan spent its " + spentOn + "; apps left out: " + leftOut);
    // Its presence tells `Show_My_Cross_Promo` that a scan has finished. The first app fills it
    // until the pop-up chooses another.
    itemData = ItemContainer{};
    if (_currentDesc->AppsCount > 0) {
        itemData->appName = _currentDesc->Items[0].AppTitle;
        id = _currentDesc->Items[0].Id;
        itemData->sprite = engine::quillora::iconSprite(0);
        engine::trace("iddd" + engine::printable(id));
    }
    // A scan of cached data asks for the update at its end, so the two scans do not compete for
    // the same icon files and list.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
}

// `index` must be a valid place in the current descriptor; it is not checked here. Success is
// reported by setting the result to true as the last step, so each early return counts as a
// failure.
engine::Sequence Cross_Promo_Handler::downloadImage(int32_t index, engine::HttpLimits limits,
                                                    std::shared_ptr<std::any> result) {
    // A copy, not a reference: the descriptor may be replaced while the request is under way, and
    // the address is needed afterwards for the error line.
    const std::string iconUrl = _currentDesc->Items[static_cast<size_t>(index)].Image_1_Url;
    // Addresses from the descriptor are fetched over the web only, never from local files.
    if (!engine::Http::isWebUrl(iconUrl)) {
        engine::Log::error(lastSegment(url()) + ": Error: icon address \"" + engine::printable(iconUrl) +
                           "\" is not http or https");
        co_return;
    }
    const std::shared_ptr<engine::HttpRequest> request = engine::Http::get(iconUrl, limits);
    co_await *request;
    // Charged before the outcome is looked at, so failed downloads use up the allowance too. The
    // subtraction is capped because the count is unsigned: with 100 bytes left and 150 received it
    // ends at 0 instead of wrapping round to a huge number.
    scanBytesLeft_ -= std::min(scanBytesLeft_, request->bytesReceived());
    if (request->networkError()) {
        engine::Log::error(lastSegment(url()) + ": Error: " + request->error());
        co_return;
    }
    // An error page is not an icon: keep the old file and leave the app out.
    if (request->status() < 200 || request->status() > 299) {
        engine::Log::error(lastSegment(url()) + ": Error: HTTP status " + std::to_string(request->status()) + " for " +
                           engine::printable(iconUrl));
        co_return;
    }
    std::string error;
    if (!engine::FileStore::writeAtomically(engine::quillora::iconFilePath(index), request->body(), error)) {
        engine::Log::error(lastSegment(url()) + ": Error: " + error);
        co_return;
    }
    *result = true;
}

bool Cross_Promo_Handler::CheckAppInstallation(const std::string& bundleId) {
    is_app_installed = false;
    // Elsewhere nothing can be looked up, so each app counts as not installed and stays eligible
    // for the pop-up.
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return false;
    // Installed here means that the package can be launched; one without a launch intent is still
    // promoted.
    if (!engine::PackageManager::hasLaunchIntentForPackage(bundleId)) return false;
    is_app_installed = true;
    return true;
}

void Cross_Promo_Handler::getBtnAction() {
    // The dialog closes first, so the tap dismisses it even when no store page can be opened.
    if (ItemView_ && AdScreenHandler_) AdScreenHandler_->hideDialog();
    if (id.empty()) return;
    // The id comes from the downloaded descriptor: only a well-formed package id may become
    // part of a store address.
    if (!engine::PackageManager::isValidPackageId(id)) {
        engine::Log::warning("Quillora: store id \"" + engine::printable(id) + "\" is not a package id; no store page opened");
        return;
    }
    engine::Application::openURL("market://details?id=" + id);
}

// Lets one sequence wait for another: it is started on this component, and the condition holds
// once the scheduler no longer runs it.
engine::WaitUntil Cross_Promo_Handler::run(engine::Sequence s) {
    const engine::SequenceId sid = startSequence(std::move(s));
    return engine::until([sid] { return !engine::Runtime::current().scheduler().isRunning(sid); });
}

std::optional<engine::HttpLimits> Cross_Promo_Handler::scanAllowance(std::string& spentOn) const {
    // Bytes are tested before time, so when both are spent the log names the bytes. `spentOn` is
    // written only when the download is refused.
    if (scanBytesLeft_ == 0) {
        spentOn = std::to_string(scanLimits_.maxBytes) + " bytes";
        return std::nullopt;
    }
    // Rounded up, so a download cut short by this time-out ends past the deadline, never a
    // moment before it with a last millisecond for the next app.
    const long msLeft = static_cast<long>(
        std::chrono::ceil<std::chrono::milliseconds>(scanDeadline_ - std::chrono::steady_clock::now()).count());
    // With 0.4 ms left the rounding gives 1 and the download may still start; 0.4 ms past the
    // deadline gives 0 and it is refused.
    if (msLeft <= 0) {
        spentOn = std::to_string(scanLimits_.maxMilliseconds) + " ms";
        return std::nullopt;
    }
    engine::HttpLimits allowance;
    // Both time-outs get the whole remainder, since either phase alone could use it up. After 59.2
    // s of a 60 s scan, the next download has 800 ms in total.
    allowance.connectTimeoutMs = msLeft;
    allowance.totalTimeoutMs = msLeft;
    allowance.maxBodyBytes = scanBytesLeft_;
    return allowance;
}

std::string Cross_Promo_Handler::url() const {
    // An address set on the object wins over the setting. It is worked out at each call, so a
    // change applies from the next download.
    return configFileUrl.empty() ? engine::Settings::get(catalogue::settings::cross_promo_url) : configFileUrl;
}

// The names are what scenes and the console use to reach the members, so renaming one breaks
// whatever refers to it. `Not_installed_Apps` can be set through this table, which is why the
// pop-up checks its entries against the descriptor.
REGISTER_CLASS(Cross_Promo_Handler, engine::Component) {
    field("logOn", &Cross_Promo_Handler::logOn);
    field("configFileUrl", &Cross_Promo_Handler::configFileUrl);
    field("ItemView_", &Cross_Promo_Handler::ItemView_);
    field("Not_installed_Apps", &Cross_Promo_Handler::Not_installed_Apps);
    field("AdScreenHandler_", &Cross_Promo_Handler::AdScreenHandler_);
    readOnly("_start_My_cp", [](const Cross_Promo_Handler&) { return Cross_Promo_Handler::_start_My_cp; });
    readOnly("index_of_promo", [](const Cross_Promo_Handler& h) { return h.shownIndex(); });
    readOnly("id", [](const Cross_Promo_Handler& h) { return h.shownId(); });
    op("Show_My_Cross_Promo", &Cross_Promo_Handler::Show_My_Cross_Promo);
    op("_Cross_Promo_Button_Click", &Cross_Promo_Handler::_Cross_Promo_Button_Click);
}
