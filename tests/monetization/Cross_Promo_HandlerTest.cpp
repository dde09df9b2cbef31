/*
 * Drives Cross_Promo_Handler against a real web server on the loopback interface and checks what
 * it caches, lists and shows. A typical test registers a descriptor on PromoServer, opens a scene
 * whose handler downloads it, runs frames until the downloads end, then reads Not_installed_Apps,
 * the cached files, the log and the server's hit counts. Caches, limits and installed apps must be
 * set before the handler is opened, because opening already runs a frame. The parser and the
 * package id check are also tested alone, without server or scene.
 */
#include "monetization/Cross_Promo_Handler.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "AdFixture.h"
#include "engine/packages/QuilloraMoreApps.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Http.h"
#include "engine/platform/PackageManager.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
struct ParseCase {
    const char* name;
    const char* text;
    bool parses;
};

// The first entry has to stay first: AppsKeepTheirOrderAndMembers reads its values by index. The
// cases also fix how tolerant the parser is: unknown members and a wrongly typed iOS list pass,
// and 2.0 counts as a version, but a version given as text or as 1e300, far beyond any integer
// type, does not.
const ParseCase kParseCases[] = {
    {"two_apps", R"({"Version": 3, "AppsList-Android": [{"AppTitle": "A", "Image_1_Url": "http://h/a.png", "Id": "com.a.b"},
        {"AppTitle": "B", "Image_1_Url": "https://h/b.png", "Id": "com.b.c"}], "AppsList-iOS": 5, "Other": null})",
     true},
    {"empty_list", R"({"Version": 1, "AppsList-Android": []})", true},
    {"float_version", R"({"Version": 2.0, "AppsList-Android": []})", true},
    {"not_json", "Internal Server Error", false},
    {"truncated", R"({"Version": 1, "AppsList-Android": [{"AppTitle": "A")", false},
    {"not_an_object", "[1, 2]", false},
    {"no_version", R"({"AppsList-Android": []})", false},
    {"version_text", R"({"Version": "1", "AppsList-Android": []})", false},
    {"version_huge", R"({"Version": 1e300, "AppsList-Android": []})", false},
    {"only_ios_list", R"({"Version": 1, "AppsList-iOS": []})", false},
    {"list_not_array", R"({"Version": 1, "AppsList-Android": {}})", false},
    {"app_not_object", R"({"Version": 1, "AppsList-Android": ["com.a.b"]})", false},
    {"app_missing_id", R"({"Version": 1, "AppsList-Android": [{"AppTitle": "A", "Image_1_Url": "u"}]})", false},
    {"app_id_number", R"({"Version": 1, "AppsList-Android": [{"AppTitle": "A", "Image_1_Url": "u", "Id": 7}]})", false},
    {"empty", "", false},
};

class DescriptorParse : public ::testing::TestWithParam<ParseCase> {};

std::string readFile(const fs::path& p) {
    std::string s;
    engine::FileStore::read(p, s);
    return s;
}

// Gives the same text for the same arguments, so a test can compare it byte for byte with the
// cached file. An entry with a scheme is kept whole and any other gets base in front. The position
// makes the title and id: entry 2 is "App 2" with com.maker.app2. Nothing is escaped, so entries
// must hold no quotes.
std::string descriptor(const std::string& base, const std::vector<std::string>& icons) {
    std::string apps;
    for (size_t i = 0; i < icons.size(); ++i) {
        if (i) apps += ", ";
        const std::string url = icons[i].find("://") == std::string::npos ? base + icons[i] : icons[i];
        apps += R"({"AppTitle": "App )" + std::to_string(i) + R"(", "Image_1_Url": ")" + url + R"(", "Id": "com.maker.app)" +
                std::to_string(i) + R"("})";
    }
    return R"({"Version": 1, "AppsList-Android": [)" + apps + "]}";
}

// The icon addresses "/icon/0.png" up to "/icon/<n-1>.png".
std::vector<std::string> icons(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("/icon/" + std::to_string(i) + ".png");
    return out;
}

// The list a scan should give when n apps are taken and none is installed: upTo(3) is 0, 1, 2, and
// upTo(0) is empty.
std::vector<int32_t> upTo(int n) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(i);
    return out;
}

// A web server on the loopback interface with the descriptors and icons of the tests.
class PromoServer {
public:
    // Requests by path. The server's threads write it under mutex_, so tests read it through
    // hitsOf.
    std::map<std::string, int> hits;

    PromoServer() {
        icon_ = readFile(fs::path(TENDAYS_CONTENT_DIR) / "promo/icon_0.png");
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++hits[req.path];
        });
        // Only digits match, so missing.png and hang.png fall to their own routes although this
        // one is registered first.
        server_.Get(R"(/icon/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(icon_, "image/png");
        });
        server_.Get("/icon/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/bad.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"Version\": 1, \"AppsList-Android\": oops", "application/json");
        });
        server_.Get("/error.json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("Internal Server Error", "text/plain");
        });
        // The body is built when the request comes in, because url needs port_, which is not known
        // until the server is bound further down.
        server_.Get("/error_parses.json", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(descriptor(url(""), {"/icon/0.png"}), "application/json");
        });
        server_.Get("/icon/hang.png", [this](const httplib::Request&, httplib::Response& res) {
            // Far longer than any client here waits; cut short when the server stops.
            for (int i = 0; i < 1000 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(icon_, "image/png");
        });
        server_.Get("/truncated.json", [](const httplib::Request&, httplib::Response& res) {
            // Announces 400 bytes, sends 36 and gives up, so the client sees a transfer that
            // closed early and not a short but complete body.
            res.set_content_provider(400, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) sink.write("{\"Version\": 1, \"AppsList-Android\": [", 36);
                return false;  // the connection drops with the body unfinished
            });
        });
        // Well formed apart from its size: an unknown member is no parse error, so only the
        // 4096-byte limit from SetUp can refuse it.
        server_.Get("/oversized.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"Version": 1, "AppsList-Android": [], "pad": ")" + std::string(8000, 'x') + "\"}",
                            "application/json");
        });
        server_.Get("/slow.json", [this](const httplib::Request&, httplib::Response& res) {
            // Longer than the client waits; cut short when the server stops.
            for (int i = 0; i < 300 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(R"({"Version": 1, "AppsList-Android": []})", "application/json");
        });
        // The address asked for is http, but the redirect leads to another scheme, which the
        // client must refuse to follow.
        server_.Get("/elsewhere.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Binding comes before the thread starts, so the port that url needs is known once the
        // constructor returns. The system picks a free one.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to about two seconds for the server to run, so that the first request meets a
        // listening server.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: the flag ends the waiting handlers, stop ends the listening loop, and
    // only then can join return quickly. Without the flag a hanging icon could hold it for up to
    // ten seconds. The thread must be joined before the members it uses are destroyed.
    ~PromoServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    // Call this before openHandler: the route has to exist when the handler asks for it, and no
    // request should be running while the routes change. The route keeps its own copy of the body.
    void serve(const std::string& path, std::string body) {
        server_.Get(path, [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Indexing adds a zero for a path never asked for, so the answer is then 0; that is also why
    // this method is not const.
    int hitsOf(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits[path];
    }
    [[nodiscard]] size_t iconSize() const { return icon_.size(); }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string icon_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

class CrossPromo : public AdFixture {
protected:
    TempFolder data{"tendays-promo"};
    PromoServer server;

    void SetUp() override {
        AdFixture::SetUp();
        engine::Application::setPersistentDataPath(data.path());
        // Generous for the loopback answers, short enough that the slow one costs a second.
        engine::Http::setLimits({1000, 1000, 4096});
    }
    // The limits hold for the whole process and would carry over into the next test, so the empty
    // braces put the defaults back.
    void TearDown() override {
        engine::Http::setLimits({});
        AdFixture::TearDown();  // the scan's limits go back to a launch's with the process state
    }

    // The handler with its pop-up, reading the descriptor at `path` of the server.
    Cross_Promo_Handler* openHandler(const std::string& path) {
        // References are written as object path, colon, component class, so renaming an object
        // here means changing each reference to it. open also runs the first frame, so the handler
        // may already be downloading when this returns.
        open(R"([{"name": "Promo", "components": [
            {"class": "AdScreenHandler", "dialogAnimator": ["Promo/Dialog:Animator"]},
            {"class": "Cross_Promo_Handler", "configFileUrl": ")" +
             server.url(path) + R"(", "ItemView_": "Promo/Dialog:CrossPromoItemView", "AdScreenHandler_": "Promo:AdScreenHandler"}],
            "children": [{"name": "Dialog", "components": [{"class": "Animator"},
                {"class": "CrossPromoItemView", "appName": "Promo/Dialog/Name:Text"}],
                "children": [{"name": "Name", "components": [{"class": "Text"}]}]}]}])");
        return one<Cross_Promo_Handler>();
    }
    // Frames until `done` holds; bounded.
    template <class Done>
    void runUntil(Done done) {
        // Downloads take real time while frames need not, so each round sleeps a millisecond; 3000
        // rounds give them at least three seconds.
        for (int i = 0; i < 3000 && !done(); ++i) {
            rt.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    // Frames until every sequence of the handler has ended (downloads included); bounded.
    void settle() {
        for (int i = 0; i < 3000 && rt.scheduler().liveCount() > 0; ++i) {
            rt.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(rt.scheduler().liveCount(), 0u) << "the downloads did not end";
    }
    // A cache from an earlier run: a descriptor of `apps` apps and their icons.
    std::string seedCache(int apps) {
        std::vector<std::string> icons;
        for (int i = 0; i < apps; ++i) icons.push_back("/icon/" + std::to_string(i) + ".png");
        const std::string text = descriptor(server.url(""), icons);
        // The file names are the ones the handler uses itself, so it takes these files for the
        // result of an earlier launch.
        data.write("Tessaline_MoreApps.json", text);
        // Plain text instead of a picture: the scan of a cache accepts an icon that is merely
        // there, and a test can tell whether a download has replaced it.
        for (int i = 0; i < apps; ++i) data.write("MoreAppIcon_" + std::to_string(i) + ".png", "old icon");
        return text;
    }
    // The handler's object lives on across scenes, in the persistent root.
    engine::GameObject* kept(const std::string& path) { return rt.persistentScene().findByPath(path); }
    static bool icon(int i) { return engine::FileStore::exists(engine::quillora::iconFilePath(i)); }
};

struct DownloadCase {
    const char* name;
    const char* path;
    const char* logs;  // a line containing this says what went wrong
};
// WithParamInterface and not TestWithParam, because CrossPromo already derives from gtest's Test
// and a second copy of that base would be ambiguous.
class CachedDescriptor : public CrossPromo, public ::testing::WithParamInterface<DownloadCase> {};
}  // namespace

TEST_P(DescriptorParse, OnlyWellFormedDescriptorsParse) {
    const ParseCase& c = GetParam();
    std::string why;
    auto desc = Cross_Promo_Handler::parseResponse(c.text, &why);
    EXPECT_EQ(desc.has_value(), c.parses) << why;
    // A reason is given exactly when parsing fails: an accepted text has to leave why empty.
    EXPECT_EQ(why.empty(), c.parses);
}

INSTANTIATE_TEST_SUITE_P(Texts, DescriptorParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DescriptorParseValues, AppsKeepTheirOrderAndMembers) {
    auto desc = Cross_Promo_Handler::parseResponse(kParseCases[0].text);
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->Version, 3);
    ASSERT_EQ(desc->AppsCount, 2);
    EXPECT_EQ(desc->Items[1].AppTitle, "B");
    EXPECT_EQ(desc->Items[1].Image_1_Url, "https://h/b.png");
    EXPECT_EQ(desc->Items[1].Id, "com.b.c");
}

TEST_F(CrossPromo, FirstRunCachesListsTheAppsNotInstalledAndShowsThemInOrder) {
    server.serve("/three.json", descriptor(server.url(""), {"/icon/0.png", "/icon/1.png", "/icon/2.png"}));
    // App 1 is kept off the list as installed, yet its icon is still fetched and stored, as the
    // check of icon(1) shows.
    engine::PackageManager::setInstalled({"com.maker.app1"});
    Cross_Promo_Handler* h = openHandler("/three.json");
    settle();
    EXPECT_EQ(server.hitsOf("/three.json"), 1);  // the first-run scan starts no second download
    EXPECT_EQ(readFile(data.path() / "Tessaline_MoreApps.json"),
              descriptor(server.url(""), {"/icon/0.png", "/icon/1.png", "/icon/2.png"}));
    EXPECT_TRUE(icon(0) && icon(1) && icon(2));
    EXPECT_EQ(h->Not_installed_Apps, (std::vector<int32_t>{0, 2}));

    h->Show_My_Cross_Promo(false);  // not allowed until ironSource has a video
    EXPECT_EQ(logged("Not_Ready_Yet!!!"), 1);
    EXPECT_EQ(prefs.getInt(catalogue::keys::is_cross_promo_available), 0);
    EXPECT_FALSE(kept("Promo/Dialog")->activeSelf());

    Cross_Promo_Handler::_start_My_cp = true;
    std::vector<int32_t> order;
    // The list is 0, 2, so four shows in order walk it twice. The last one leaves app 2 up, and
    // the dialog's text and the opened store page are checked against that.
    for (int i = 0; i < 4; ++i) {
        h->Show_My_Cross_Promo(false);
        order.push_back(h->shownIndex());
    }
    EXPECT_EQ(order, (std::vector<int32_t>{0, 2, 0, 2}));
    EXPECT_EQ(prefs.getInt(catalogue::keys::is_cross_promo_available), 1);
    EXPECT_TRUE(kept("Promo/Dialog")->activeSelf());
    EXPECT_EQ(kept("Promo/Dialog/Name")->getComponent<engine::Text>()->text, "App 2");

    h->_Cross_Promo_Button_Click();
    EXPECT_EQ(engine::Application::openedURLs(), (std::vector<std::string>{"market://details?id=com.maker.app2"}));
}

TEST_P(CachedDescriptor, OnlyASuccessfulDescriptorThatParsesReplacesTheCache) {
    const std::string cached = seedCache(4);
    Cross_Promo_Handler* h = openHandler(GetParam().path);
    settle();
    EXPECT_EQ(readFile(data.path() / "Tessaline_MoreApps.json"), cached);
    EXPECT_TRUE(icon(0) && icon(1) && icon(2) && icon(3));
    EXPECT_EQ(h->Not_installed_Apps, (std::vector<int32_t>{0, 1, 2, 3}));  // the cached scan stands
    EXPECT_EQ(containing(GetParam().logs), 1) << engine::Log::lines().size() << " lines";
    // No icon is asked for: the scan of the cache finds its files in place, and a refused
    // descriptor leads to no fetching.
    EXPECT_EQ(server.hitsOf("/icon/0.png"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CachedDescriptor,
    ::testing::Values(DownloadCase{"bad", "/bad.json", "Quillora: Error parsing downloaded descriptor file"},
                      DownloadCase{"erroring", "/error.json", "Quillora: descriptor download failed: HTTP status 500"},
                      // An error page whose body happens to be a descriptor is still an error page.
                      DownloadCase{"erroring_but_parses", "/error_parses.json",
                                   "Quillora: descriptor download failed: HTTP status 500"},
                      DownloadCase{"truncated", "/truncated.json", "Quillora: descriptor download failed: transfer closed"},
                      DownloadCase{"oversized", "/oversized.json",
                                   "Quillora: descriptor download failed: the body is larger than 4096 bytes"},
                      DownloadCase{"slow", "/slow.json", "descriptor download failed: Operation timed out"},
                      DownloadCase{"other_scheme", "/elsewhere.json", "Quillora: descriptor download failed: Protocol \"file\""},
                      DownloadCase{"absent", "/absent.json", "Quillora: descriptor download failed: HTTP status 404"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each scan lists what it finds, however many scans a run has and whatever the cache held.
struct RescanCase {
    const char* name;
    int cached;
    int downloaded;
};
class Rescan : public CrossPromo, public ::testing::WithParamInterface<RescanCase> {};

// The scan of the cache and the scan after the download fill the same list, so the second must
// replace the first: with eight apps cached and two downloaded, the result is 0, 1 and not ten
// entries.
TEST_P(Rescan, ListsEachAppOnceAndEveryShowGoesAhead) {
    const RescanCase& c = GetParam();
    seedCache(c.cached);
    server.serve("/fresh.json", descriptor(server.url(""), icons(c.downloaded)));
    Cross_Promo_Handler* h = openHandler("/fresh.json");
    settle();
    ASSERT_EQ(h->Not_installed_Apps, upTo(c.downloaded));
    Cross_Promo_Handler::_start_My_cp = true;
    // Ten shows go round the list more than once: with three apps the indices run 0, 1, 2, 0 and
    // so on. The preference is cleared each time, so a 1 afterwards comes from this very show. A
    // case must download at least one app, or the remainder below would divide by zero.
    for (int i = 0; i < 10; ++i) {
        prefs.setInt(catalogue::keys::is_cross_promo_available, 0);
        h->Show_My_Cross_Promo(false);
        EXPECT_EQ(h->shownIndex(), i % c.downloaded) << "show " << i;
        EXPECT_EQ(prefs.getInt(catalogue::keys::is_cross_promo_available), 1) << "show " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Launches, Rescan,
                         ::testing::Values(RescanCase{"same_two_again", 2, 2}, RescanCase{"eight_then_two", 8, 2},
                                           RescanCase{"one_then_three", 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// What one descriptor can cost: the apps taken from it, the scan's bytes and its time.
struct BoundCase {
    const char* name;
    int apps;
    int bytesInIcons;  // the scan's byte budget in icons; 0 for the launch's default
    long milliseconds;  // the scan's time budget; -1 for the launch's default
    int listed;
    const char* logs;
};
class ScanBounds : public CrossPromo, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(ScanBounds, StopAtTheirBoundAndSayWhatWasLeftOut) {
    const BoundCase& c = GetParam();
    Cross_Promo_Handler::ScanLimits limits;
    // 0 icons and -1 ms keep the default, whereas 0 ms is a real budget that is spent at once.
    if (c.bytesInIcons > 0) limits.maxBytes = static_cast<size_t>(c.bytesInIcons) * server.iconSize();
    if (c.milliseconds >= 0) limits.maxMilliseconds = c.milliseconds;
    Cross_Promo_Handler::setScanLimits(limits);
    server.serve("/many.json", descriptor(server.url(""), icons(c.apps)));
    Cross_Promo_Handler* h = openHandler("/many.json");
    settle();
    EXPECT_EQ(h->Not_installed_Apps, upTo(c.listed));
    EXPECT_EQ(containing(c.logs), 1);
    // The requests add up to the number of listed apps, so a bound takes effect before a download
    // and not after it.
    int downloads = 0;
    for (int i = 0; i < c.apps; ++i) downloads += server.hitsOf("/icon/" + std::to_string(i) + ".png");
    EXPECT_EQ(downloads, c.listed);
    EXPECT_FALSE(icon(c.listed));
}

// In the second case the budget is exactly one icon's bytes: icon 0 fits and uses it up, so apps 1
// and 2 are left out.
INSTANTIATE_TEST_SUITE_P(
    Budgets, ScanBounds,
    ::testing::Values(BoundCase{"seventeen_apps", 17, 0, -1, 16, "lists 17 apps; the first 16 are taken, 1 left out"},
                      BoundCase{"bytes_for_one_icon", 3, 1, -1, 1, "bytes; apps left out: 1, 2"},
                      BoundCase{"no_time", 2, 0, 0, 0, "spent its 0 ms; apps left out: 0, 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromo, AnIconThatHangsIsCutShortByTheScansTime) {
    // Only the scan's own budget can end this download before the server gives up.
    engine::Http::setLimits({1000, 60000, 4096});
    // 200 ms stand against a server that holds the icon for up to 10 seconds and a client limit of
    // 60 seconds, so without this budget settle could run out of rounds first.
    Cross_Promo_Handler::setScanLimits({8u << 20, 200});
    server.serve("/hang.json", descriptor(server.url(""), {"/icon/hang.png", "/icon/1.png"}));
    Cross_Promo_Handler* h = openHandler("/hang.json");
    settle();
    EXPECT_TRUE(h->Not_installed_Apps.empty());
    EXPECT_EQ(logged("Quillora: Failded to load image"), 1);
    // App 0 counts as failed, not as left out; app 1 finds the time gone and is never requested.
    EXPECT_EQ(containing("spent its 200 ms; apps left out: 1"), 1);
    EXPECT_EQ(server.hitsOf("/icon/1.png"), 0);
}

TEST_F(CrossPromo, AShowBeforeTheFirstScanEndsIsReportedAsNotShown) {
    server.serve("/hang.json", descriptor(server.url(""), {"/icon/0.png", "/icon/hang.png"}));
    Cross_Promo_Handler* h = openHandler("/hang.json");
    runUntil([&] { return !h->Not_installed_Apps.empty(); });  // app 0 listed, the scan still waiting
    Cross_Promo_Handler::_start_My_cp = true;
    // Starting from 1 makes the reset to 0 visible. With _start_My_cp set, it is the unfinished
    // scan that stands in the way of the show.
    prefs.setInt(catalogue::keys::is_cross_promo_available, 1);
    h->Show_My_Cross_Promo(false);
    EXPECT_EQ(logged("Not_Ready_Yet!!!"), 1);
    EXPECT_EQ(prefs.getInt(catalogue::keys::is_cross_promo_available), 0);
    EXPECT_FALSE(kept("Promo/Dialog")->activeSelf());
    // Lets the hanging download reach its one-second limit, so that no sequence is still running
    // at tear-down.
    settle();
}

TEST_F(CrossPromo, AListNamingAnAppTheDescriptorLacksIsReportedAsNotShown) {
    server.serve("/one.json", descriptor(server.url(""), {"/icon/0.png"}));
    Cross_Promo_Handler* h = openHandler("/one.json");
    settle();
    Cross_Promo_Handler::_start_My_cp = true;
    // Overwrites the scan's list so that it names an app the one-entry descriptor lacks. The first
    // show still succeeds; the second meets app 1, clears the preference and leaves app 0 as the
    // one shown.
    h->Not_installed_Apps = {0, 1};
    h->Show_My_Cross_Promo(false);
    EXPECT_EQ(prefs.getInt(catalogue::keys::is_cross_promo_available), 1);
    h->Show_My_Cross_Promo(false);
    EXPECT_EQ(prefs.getInt(catalogue::keys::is_cross_promo_available), 0);
    EXPECT_EQ(logged("Quillora: Not_installed_Apps names app 1, which the descriptor does not have"), 1);
    EXPECT_EQ(h->shownIndex(), 0);
}

TEST_F(CrossPromo, AShorterDescriptorReplacesTheCacheAndDropsTheIconsPastItsEnd) {
    // Icons 2 and 3 come only from this cache, so their absence at the end shows that the handler
    // removed them.
    seedCache(4);
    const std::string two = descriptor(server.url(""), {"/icon/0.png", "/icon/1.png"});
    server.serve("/two.json", two);
    Cross_Promo_Handler* h = openHandler("/two.json");
    settle();
    EXPECT_EQ(readFile(data.path() / "Tessaline_MoreApps.json"), two);
    EXPECT_TRUE(icon(0) && icon(1));
    EXPECT_FALSE(icon(2) || icon(3));
    EXPECT_EQ(readFile(engine::quillora::iconFilePath(0)), readFile(fs::path(TENDAYS_CONTENT_DIR) / "promo/icon_0.png"));
    // The forced scan after the download lists what it finds, not what the cached scan did.
    EXPECT_EQ(h->Not_installed_Apps, (std::vector<int32_t>{0, 1}));
    // One request, although a file for app 0 was already there: the scan after the download
    // fetches it anew, while the scan of the cache does not.
    EXPECT_EQ(server.hitsOf("/icon/0.png"), 1);
}

TEST_F(CrossPromo, AnIconThatFailsLeavesItsAppOut) {
    // App 1 gets a 404 and app 2 has an address of another scheme. Both are skipped without
    // closing the gap: the list holds positions in the descriptor, so app 3 stays 3.
    server.serve("/icons.json",
                 descriptor(server.url(""), {"/icon/0.png", "/icon/missing.png", "file:///etc/hostname", "/icon/3.png"}));
    Cross_Promo_Handler* h = openHandler("/icons.json");
    settle();
    EXPECT_EQ(h->Not_installed_Apps, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(logged("Quillora: Failded to load image"), 2);
    EXPECT_FALSE(icon(1) || icon(2));
}

TEST_F(CrossPromo, AStoreIdThatIsNoPackageIdOpensNothing) {
    // In a store address the ampersand of this id would begin a second parameter. The id also has
    // no dot, so it fails the package id rule tested below.
    server.serve("/odd.json", R"({"Version": 1, "AppsList-Android": [{"AppTitle": "A", "Image_1_Url": ")" +
                                  server.url("/icon/0.png") + R"(", "Id": "x&referrer=evil"}]})");
    Cross_Promo_Handler* h = openHandler("/odd.json");
    settle();
    Cross_Promo_Handler::_start_My_cp = true;
    h->Show_My_Cross_Promo(false);
    h->_Cross_Promo_Button_Click();
    EXPECT_TRUE(engine::Application::openedURLs().empty());
}

// At least two segments are needed, each starting with a letter and going on with ASCII letters,
// digits or underscores: Com.Maker_2.x9 passes, while game has one segment and com._game starts
// its second with an underscore.
TEST(PackageIds, OnlyDottedSegmentsStartingWithALetter) {
    for (const char* ok : {"com.maker.game", "a.b", "Com.Maker_2.x9"})
        EXPECT_TRUE(engine::PackageManager::isValidPackageId(ok)) << ok;
    for (const char* bad : {"", "game", "com..game", ".com.game", "com.game.", "com.9game", "com._game", "com.ga me",
                            "com.game&hl=en", "com.game/..", "com.gäme"})
        EXPECT_FALSE(engine::PackageManager::isValidPackageId(bad)) << bad;
}

TEST_F(CrossPromo, RandomOrderNeverReachesTheLastEntryOfSeveral) {
    server.serve("/two.json", descriptor(server.url(""), {"/icon/0.png", "/icon/1.png"}));
    Cross_Promo_Handler* h = openHandler("/two.json");
    settle();
    Cross_Promo_Handler::_start_My_cp = true;
    // With two entries the random pick has only the first to choose from, so all eight shows give
    // 0. A list of one is the exception: its last entry is also its only one and is shown.
    for (int i = 0; i < 8; ++i) {
        h->Show_My_Cross_Promo(true);
        EXPECT_EQ(h->shownIndex(), 0);
    }
    h->Not_installed_Apps = {1};
    h->Show_My_Cross_Promo(true);
    EXPECT_EQ(h->shownIndex(), 1);
    h->Show_My_Cross_Promo(false);  // random shows leave the in-order position where it was
    EXPECT_EQ(h->shownIndex(), 1);
}

TEST_F(CrossPromo, ACacheThatDoesNotParseStartsNoDownload) {
    // A file that is present counts as a cache even if it is no descriptor, so this launch is not
    // treated as a first run and nothing is fetched.
    data.write("Tessaline_MoreApps.json", "{\"Version\": ");
    server.serve("/fresh.json", descriptor(server.url(""), {"/icon/0.png"}));
    Cross_Promo_Handler* h = openHandler("/fresh.json");
    settle();
    EXPECT_EQ(logged("Quillora: desciptor is NULL"), 1);
    EXPECT_EQ(server.hitsOf("/fresh.json"), 0);
    EXPECT_TRUE(h->Not_installed_Apps.empty());
    h->Show_My_Cross_Promo(false);
    EXPECT_EQ(logged("Not_Ready_Yet!!!"), 1);
}

TEST(DescriptorParseValues, DeepNestingIsAnErrorNotACrash) {
    // The brackets are balanced, so this is well-formed JSON whose app 0 is an array nested 100000
    // deep. A parser that recursed once per bracket could exhaust the stack; here the text has to
    // get as far as the ordinary complaint about the app's type.
    const std::string deep = R"({"Version": 1, "AppsList-Android": [)" + std::string(100000, '[') +
                             std::string(100000, ']') + "]}";
    std::string why;
    EXPECT_FALSE(Cross_Promo_Handler::parseResponse(deep, &why));
    EXPECT_EQ(why, "app 0 is not an object");
    EXPECT_FALSE(Cross_Promo_Handler::parseResponse(std::string(100000, '['), &why));
}
