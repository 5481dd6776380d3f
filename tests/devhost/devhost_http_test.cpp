// The dev host over real HTTP: the built program on a temporary database, serving a
// small interface folder of its own.
#include <glib.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/devhost/devhost_process.hpp"
#include "tests/support/scratch_folder.hpp"
#include "web/content_policy.hpp"

namespace quorvel {
namespace {

using testing::DevHostProcess;
using testing::RunningDevHost;
using testing::ScratchFolder;

// Carries no token of its own, so a token found in an answer was put there by the host. The head
// tag has to stay a bare `<head>`, because the token test looks for the meta element directly
// behind it.
const std::string kPage =
    "<!doctype html>\n<html>\n  <head>\n    <title>t</title>\n  </head>\n"
    "  <body><div id=\"root\"></div></body>\n</html>\n";
// Lies one level above the served folder. Its text must not turn up in the answer to a path that
// leads out of that folder.
const std::string kSecret = "not for the page";

// One interface file, used in both directions: written to disk before the host starts, then
// expected back over HTTP with this type and these exact bytes.
struct Asset {
  // A URL path with its leading slash. The slash is needed: the set-up skips one character to get
  // the file name.
  const char* path;
  const char* content_type;
  std::string bytes;
};

// The two images hold zero bytes, so their lengths are given outright. Without them the string
// would end at the first zero: the PNG would shrink from 10 bytes to 8, and the icon from 4 bytes
// to none.
const std::vector<Asset> kAssets{
    {"/assets/index-abc.js", "text/javascript; charset=utf-8", "console.log(1);\n"},
    {"/assets/index-abc.css", "text/css; charset=utf-8", "body{margin:0}\n"},
    {"/icon.svg", "image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
    {"/assets/logo.png", "image/png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    {"/manifest.json", "application/json; charset=utf-8", "{\"a\":1}"},
    {"/favicon.ico", "image/x-icon", std::string("\0\0\1\0", 4)},
    {"/assets/font.woff2", "font/woff2", "wOF2"},
};

// Makes the parent folders first, because an output stream creates a file but no folder. The
// stream is a temporary, closed at the end of its statement, so the bytes are written out before
// the host is started.
void write_file(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// One host process serves the whole suite, so its database and its list of opened URLs carry over
// from test to test. A new test that adds templates or gets a URL accepted can upset the exact
// counts other tests expect.
class DevHostHttpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<ScratchFolder>();
    const auto assets = folder->path() / "ui";
    write_file(assets / "index.html", kPage);
    for (const Asset& asset : kAssets) {
      // Skips the slash: "/icon.svg" becomes "icon.svg". With it the path would be absolute, and
      // joining an absolute path drops the folder on the left, so the file would go to the root of
      // the disk.
      write_file(assets / (asset.path + 1), asset.bytes);
    }
    write_file(folder->path() / "secret.txt", kSecret);
    // A link inside the served folder to a file outside it. Its URL has no dots or escapes to
    // object to, so it is refused only if the host looks at where the link leads.
    std::filesystem::create_symlink(folder->path() / "secret.txt", assets / "secret-link.txt");

    // Port 0 lets the system pick a free port, so test programs can run side by side. The port
    // really taken is known only from the ready line.
    process = std::make_unique<DevHostProcess>(std::vector<std::string>{
        "--port", "0", "--no-launch", "--db", (folder->path() / "quorvel.db").string(), "--assets",
        assets.string()});
    ready_line = process->read_ready_line();
    host = testing::parse_ready_line(ready_line);
  }

  // The process is released before the folder, since its database and interface files lie in
  // there.
  static void TearDownTestSuite() {
    process.reset();
    folder.reset();
  }

  // A fatal failure here skips the test's body, so a host that did not start is reported with its
  // ready line instead of as a string of failed connections to port 0.
  void SetUp() override { ASSERT_NE(host.port, 0) << "ready line: " << ready_line; }

  // Each call makes a new client with its own connection. That is what lets several threads use
  // `invoke` at the same time without sharing one.
  static httplib::Client client() {
    httplib::Client http("127.0.0.1", host.port);
    http.set_url_encode(false);  // send request paths exactly as written
    return http;
  }

  // Returns a fresh set each time, so a test can add a Host, Origin or Accept-Encoding header to
  // its copy.
  static httplib::Headers with_token() { return {{"X-Quorvel-Token", host.token}}; }

  // The name goes into the path unescaped, so a test can pass percent escapes such as "%FF%FE" and
  // have them reach the host as written.
  static httplib::Result invoke(const std::string& name, const std::string& body) {
    return client().Post("/invoke/" + name, with_token(), body, "application/json");
  }

  static std::string own_host() { return "127.0.0.1:" + std::to_string(host.port); }

  // Static because the suite's set-up runs without a fixture object, and each test then gets a new
  // object that must find the same running host.
  static inline std::unique_ptr<ScratchFolder> folder;
  static inline std::unique_ptr<DevHostProcess> process;
  static inline std::string ready_line;
  static inline RunningDevHost host;
};

TEST_F(DevHostHttpTest, PageCarriesTheRunsTokenInItsHead) {
  for (const char* path : {"/", "/index.html"}) {
    const auto response = client().Get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Type"), "text/html; charset=utf-8");
    const std::string meta = "<meta name=\"quorvel-token\" content=\"" + host.token + "\">";
    // Searching for `<head>` and the meta element as one string also checks the place: the token
    // comes before everything else in the head.
    EXPECT_NE(response->body.find("<head>" + meta), std::string::npos) << response->body;
    // The token changes with every run, so a page kept in a cache would hand the browser one that
    // a later run refuses.
    EXPECT_NE(response->get_header_value("Cache-Control").find("no-store"), std::string::npos);
  }
}

TEST_F(DevHostHttpTest, InterfaceFilesCarryTheContentPolicy) {
  for (const char* path : {"/", "/index.html", "/assets/index-abc.js", "/icon.svg"}) {
    const auto response = client().Get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->get_header_value("Content-Security-Policy"), web::kContentSecurityPolicy)
        << path;
    // Checked in words as well as through the shared constant: if the directive were dropped from
    // the constant, the comparison above would still pass.
    EXPECT_NE(response->get_header_value("Content-Security-Policy").find("frame-ancestors 'none'"),
              std::string::npos);
    EXPECT_EQ(response->get_header_value("X-Frame-Options"), "DENY") << path;
  }
}

TEST_F(DevHostHttpTest, AssetsAreServedWithTheirTypes) {
  for (const Asset& asset : kAssets) {
    const auto response = client().Get(asset.path);
    ASSERT_TRUE(response) << asset.path;
    EXPECT_EQ(response->status, 200) << asset.path;
    EXPECT_EQ(response->get_header_value("Content-Type"), asset.content_type) << asset.path;
    EXPECT_EQ(response->body, asset.bytes) << asset.path;
  }
}

// Plain, escaped and backslash ways out of the folder, the link, folder names and a missing file.
// "/%2e%2e/secret.txt", for one, decodes to "/../secret.txt". Even "/./index.html", which would
// lead to a real file, is refused, so a path has to be in its plain form.
TEST_F(DevHostHttpTest, NothingOutsideTheInterfaceFolderIsServed) {
  for (const char* path :
       {"/../secret.txt", "/assets/../../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E/secret.txt",
        "/..%2fsecret.txt", "/assets/..%2f..%2fsecret.txt", "/assets/%2e%2e/%2e%2e/secret.txt",
        "/..\\secret.txt", "/secret-link.txt", "/./index.html", "//etc/passwd", "/assets/",
        "/assets", "/missing.js"}) {
    const auto response = client().Get(path);
    ASSERT_TRUE(response) << path;
    // The same status as for "/missing.js", so it does not tell a refused path from an absent one.
    EXPECT_EQ(response->status, 404) << path;
    EXPECT_EQ(response->body.find(kSecret), std::string::npos) << path;
  }
}

TEST_F(DevHostHttpTest, RequestsNamingAnotherHostAreForbidden) {
  const std::string port = std::to_string(host.port);
  // A valid port that is not the host's: 40000 gives 40001, while 65535 falls back to 1 because
  // 65536 is no port.
  const std::string other_port = std::to_string(host.port == 65535 ? 1 : host.port + 1);
  for (const std::string& name : {"localhost:" + port, own_host()}) {
    const auto response = client().Get("/", {{"Host", name}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200) << name;
  }
  // Near misses that a looser comparison would let through: the right name without a port or with
  // the wrong one, capitals, and the right name and port as the beginning of a longer name.
  for (const std::string& name : std::vector<std::string>{
           "evil.example:" + port, "evil.example", "127.0.0.1", "localhost", "LOCALHOST:" + port,
           "127.0.0.1:" + other_port, "127.0.0.1:" + port + ".evil.example", "[::1]:" + port}) {
    // The right token goes along, so the 403 can only come from the Host header.
    httplib::Headers headers = with_token();
    headers.emplace("Host", name);
    const auto page = client().Get("/", headers);
    const auto call = client().Post("/invoke/get_stats", headers, "{}", "application/json");
    const auto opened = client().Get("/opened", headers);
    for (const auto* response : {&page, &call, &opened}) {
      ASSERT_TRUE(*response) << name;
      EXPECT_EQ((*response)->status, 403) << name;
    }
  }
}

TEST_F(DevHostHttpTest, CallsAndTheOpenedListNeedTheToken) {
  std::string upper_token = host.token;
  for (char& c : upper_token) {
    // The cast matters: `toupper` is undefined for a negative `char`.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // No token, an empty one, one of the right length but wrong, one cut to 31 characters, one with
  // a character too many, and one in the wrong case. The last entry holds the right token plus a
  // second header, so finding one match is not enough.
  const std::vector<httplib::Headers> wrong{
      {},
      {{"X-Quorvel-Token", ""}},
      {{"X-Quorvel-Token", std::string(32, '0')}},
      {{"X-Quorvel-Token", host.token.substr(0, 31)}},
      {{"X-Quorvel-Token", host.token + "0"}},
      {{"X-Quorvel-Token", upper_token}},
      {{"X-Quorvel-Token", host.token}, {"X-Quorvel-Token", "0"}},
  };
  for (const auto& headers : wrong) {
    const auto call = client().Post("/invoke/get_stats", headers, "{}", "application/json");
    const auto opened = client().Get("/opened", headers);
    ASSERT_TRUE(call);
    ASSERT_TRUE(opened);
    EXPECT_EQ(call->status, 403);
    EXPECT_EQ(opened->status, 403);
  }
  // The page itself is public: it is how a browser learns the token.
  EXPECT_EQ(client().Get("/")->status, 200);
}

TEST_F(DevHostHttpTest, RepliesAreSentUncompressed) {
  // Compressing a whole contact list, or the interface's script, with brotli costs seconds
  // per page load in a browser.
  httplib::Headers headers = with_token();
  headers.emplace("Accept-Encoding", "br, gzip, deflate");
  auto http = client();
  // Keeps the client from unpacking a reply itself, so the headers and bytes checked below are
  // those the host sent.
  http.set_decompress(false);
  const auto stats = http.Post("/invoke/get_templates", headers, "{}", "application/json");
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->status, 200);
  EXPECT_FALSE(stats->has_header("Content-Encoding"));
  EXPECT_TRUE(nlohmann::json::parse(stats->body).is_array());
  for (const Asset& asset : kAssets) {
    const auto response = http.Get(asset.path, headers);
    ASSERT_TRUE(response) << asset.path;
    EXPECT_EQ(response->status, 200) << asset.path;
    EXPECT_FALSE(response->has_header("Content-Encoding")) << asset.path;
    EXPECT_EQ(response->body, asset.bytes) << asset.path;
  }
  const auto page = http.Get("/", headers);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->has_header("Content-Encoding"));
  EXPECT_NE(page->body.find(host.token), std::string::npos);
}

TEST_F(DevHostHttpTest, CallsAnswerJsonOrAnErrorString) {
  // An empty body counts as a call without arguments.
  const auto stats = invoke("get_stats", "");
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->status, 200);
  EXPECT_EQ(stats->get_header_value("Content-Type"), "application/json; charset=utf-8");
  EXPECT_TRUE(nlohmann::json::parse(stats->body).is_object()) << stats->body;

  const auto templates = invoke("get_templates", "{}");
  ASSERT_TRUE(templates);
  EXPECT_EQ(templates->status, 200);
  // Holds while no test has added a template to the shared database. The test with parallel
  // connections saves thirty, and it is defined further down.
  EXPECT_EQ(nlohmann::json::parse(templates->body).size(), 6U) << "seeded on a new database";

  struct Refused {
    const char* name;
    const char* body;
    const char* expected_text;
  };
  // Wrong argument type, wrong argument name, unknown command, broken JSON, a practice that does
  // not exist, and a name that is not UTF-8. For the last one the reply must still be valid JSON,
  // though the name it refuses could not be put into JSON as it is.
  for (const Refused& refused : std::vector<Refused>{
           {"delete_contact", R"({"id":"3"})", "`id`"},
           {"mark_practice_emailed", R"({"practice_id":1,"emailed":true})", "`practiceId`"},
           {"no_such_command", "{}", "command `no_such_command` not found"},
           {"get_stats", "{not json", "`get_stats`"},
           {"upsert_contact",
            R"({"contact":{"practice_id":999,"salutation":"","first_name":"","last_name":"",)"
            R"("title":"","email":"","phone":"","emailed":false,"notes":""}})",
            "FOREIGN KEY constraint failed"},
           {"%FF%FE", "{}", "not found"},
       }) {
    const auto response = invoke(refused.name, refused.body);
    ASSERT_TRUE(response) << refused.name;
    EXPECT_EQ(response->status, 400) << refused.name;
    EXPECT_EQ(response->get_header_value("Content-Type"), "application/json; charset=utf-8");
    const auto error = nlohmann::json::parse(response->body);
    ASSERT_TRUE(error.is_string()) << response->body;
    EXPECT_NE(error.get<std::string>().find(refused.expected_text), std::string::npos)
        << response->body;
  }
}

TEST_F(DevHostHttpTest, TheFieldLogExportsDownloadACalendarAndATimelineAndRefuseBadArguments) {
  const auto practice = invoke(
      "upsert_practice",
      R"({"practice":{"name":"Calendar Clinic","type_":"","veeva_id":"","phone":"555 0100",)"
      R"("street":"1 Main St","city":"Springfield","state":"","zip":"","category":"","notes":""}})");
  ASSERT_TRUE(practice);
  const std::string id = practice->body;
  ASSERT_EQ(invoke("log_activity", R"({"activity":{"practice_id":)" + id +
                                       R"(,"kind":"visit","at":"2027-01-04T09:30",)"
                                       R"("outcome":"Seen","contact_ids":[],"note":"Samples"}})")
                ->status,
            200);
  ASSERT_EQ(invoke("set_visit_interval", R"({"practice_id":)" + id + R"(,"weeks":2})")->status,
            200);

  // The answer says where the file is; a plain GET, as a link's click sends it, fetches it
  // once.
  const auto downloaded = [](const nlohmann::json& answer) {
    const std::string where = answer.at("download").get<std::string>();
    EXPECT_FALSE(answer.contains("data")) << answer.dump();
    const auto file = client().Get(where);
    EXPECT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    // (The client reads the header's percent escapes back.)
    EXPECT_TRUE(
        file->get_header_value("Content-Disposition")
            .starts_with("attachment; filename=\"" + answer.at("name").get<std::string>() + "\";"))
        << file->get_header_value("Content-Disposition");
    const auto again = client().Get(where);
    EXPECT_TRUE(again);
    EXPECT_EQ(again->status, 404) << "a download is fetched once";
    return file->body;
  };
  const auto calendar = invoke("host.export_calendar", R"({"today":"2027-01-10"})");
  ASSERT_TRUE(calendar);
  ASSERT_EQ(calendar->status, 200) << calendar->body;
  const auto calendar_answer = nlohmann::json::parse(calendar->body);
  EXPECT_TRUE(calendar_answer.at("name").get<std::string>().ends_with(".ics"));
  const std::string calendar_file = downloaded(calendar_answer);
  EXPECT_NE(calendar_file.find("DTSTART;VALUE=DATE:20270118"), std::string::npos) << calendar_file;

  const auto timeline = invoke("host.export_timeline_csv", R"({"practice_ids":[)" + id + "]}");
  ASSERT_TRUE(timeline);
  ASSERT_EQ(timeline->status, 200) << timeline->body;
  EXPECT_NE(downloaded(nlohmann::json::parse(timeline->body))
                .find("Calendar Clinic,2027-01-04 09:30,Visit,Seen,,Samples,,"),
            std::string::npos);

  for (const auto& [name, body, says] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"host.export_calendar", R"({"today":"10.01.2027"})", "YYYY-MM-DD"},
           {"host.export_calendar", "{}", "`today`"},
           {"host.export_calendar", R"({"today":"2027-01-10","days":7})", "`days`"},
           {"host.export_timeline_csv", R"({"practice_ids":[)" + id + "," + id + "]}", "twice"},
           {"host.export_timeline_csv", R"({"practice_ids":[987654]})", "no practice"},
           {"host.export_timeline_csv", R"({"practice_ids":["1"]})",
            "expected a signed 64-bit integer"},
       }) {
    const auto refused = invoke(name, body);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400) << name << " " << body;
    EXPECT_NE(refused->body.find(says), std::string::npos) << refused->body;
  }
}

// Gives an empty string when the file cannot be opened, which is why the caller checks for that
// before sending anything.
std::string sample_workbook() {
  std::ifstream file(QUORVEL_FIXTURES_DIR "/sample-workbook.xlsx", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(DevHostHttpTest, AWorkbooksBytesAreReadFromARawBody) {
  const std::string bytes = sample_workbook();
  ASSERT_FALSE(bytes.empty());
  const auto read = client().Post("/invoke-bytes/host.read_workbook", with_token(), bytes,
                                  "application/octet-stream");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 200) << read->body;
  EXPECT_EQ(read->get_header_value("Content-Type"), "application/json; charset=utf-8");
  EXPECT_FALSE(nlohmann::json::parse(read->body).at("sheets").empty()) << read->body;

  struct Refused {
    std::string path;
    httplib::Headers headers;
    const char* content_type;
    int status;
    const char* expected_text;
  };
  // The body is a good workbook in every row, so each refusal comes from the token, the content
  // type or the command. The 415 row has the token and the right command, leaving only its type to
  // object to.
  for (const Refused& refused : std::vector<Refused>{
           {"/invoke-bytes/host.read_workbook", {}, "application/octet-stream", 403, "token"},
           {"/invoke-bytes/host.read_workbook", with_token(), "application/json", 415,
            "application/octet-stream"},
           {"/invoke-bytes/get_stats", with_token(), "application/octet-stream", 400,
            "command `get_stats` does not take a file's bytes"},
           {"/invoke-bytes/host.open_url", with_token(), "application/octet-stream", 400,
            "command `host.open_url` does not take a file's bytes"},
       }) {
    const auto response = client().Post(refused.path, refused.headers, bytes, refused.content_type);
    ASSERT_TRUE(response) << refused.path;
    EXPECT_EQ(response->status, refused.status) << refused.path << " " << refused.content_type;
    EXPECT_NE(nlohmann::json::parse(response->body).get<std::string>().find(refused.expected_text),
              std::string::npos)
        << response->body;
  }
  // Bytes that are no workbook: the reader's own refusal, as for Base64 data.
  const auto not_a_workbook = client().Post("/invoke-bytes/host.read_workbook", with_token(),
                                            "not a workbook", "application/octet-stream");
  ASSERT_TRUE(not_a_workbook);
  EXPECT_EQ(not_a_workbook->status, 400);
}

TEST_F(DevHostHttpTest, OpenedListsAcceptedUrlsOldestFirst) {
  // The refused calls stand between the two accepted ones, to show that they leave no entry. The
  // extra `with` argument alone turns a tel: URL into a refusal: the next row sends the same URL
  // without it and succeeds.
  const std::vector<std::pair<std::string, int>> calls{
      {R"({"path":"mailto:ann@example.com?subject=Hi"})", 200},
      {R"({"path":"file:///etc/passwd"})", 400},
      {R"({"path":"mailto:.ann@example.com"})", 400},
      {R"({"path":"tel:5551234","with":"xdg-open"})", 400},
      {R"({"path":"tel:5551234"})", 200},
  };
  for (const auto& [body, status] : calls) {
    const auto response = invoke("host.open_url", body);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, status) << body << " → " << response->body;
  }
  const auto opened = client().Get("/opened", with_token());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->status, 200);
  EXPECT_EQ(opened->get_header_value("Content-Type"), "application/json; charset=utf-8");
  // Two plain strings in braces make a JSON array, and arrays compare in order, so this checks the
  // sequence and that nothing else is listed.
  EXPECT_EQ(nlohmann::json::parse(opened->body),
            nlohmann::json({"mailto:ann@example.com?subject=Hi", "tel:5551234"}));
}

// Without these headers a browser does not let a page from another origin read the reply.
// Successes, refusals, a missing file and a preflight are all tried, since each may be answered by
// different code.
TEST_F(DevHostHttpTest, NoCorsHeaderIsEverSent) {
  const httplib::Headers from_elsewhere{{"Origin", "http://evil.example"}};
  httplib::Headers with_origin = with_token();
  with_origin.emplace("Origin", "http://evil.example");
  const httplib::Headers preflight{{"Origin", "http://evil.example"},
                                   {"Access-Control-Request-Method", "POST"},
                                   {"Access-Control-Request-Headers", "x-quorvel-token"}};
  std::vector<httplib::Result> responses;
  responses.push_back(client().Get("/", from_elsewhere));
  responses.push_back(client().Get("/icon.svg", from_elsewhere));
  responses.push_back(client().Get("/missing", from_elsewhere));
  responses.push_back(client().Post("/invoke/get_stats", with_origin, "{}", "application/json"));
  responses.push_back(client().Post("/invoke/nope", with_origin, "{}", "application/json"));
  responses.push_back(client().Post("/invoke/get_stats", from_elsewhere, "{}", "text/plain"));
  responses.push_back(client().Get("/opened", with_origin));
  responses.push_back(client().Options("/invoke/get_stats", preflight));
  for (const auto& response : responses) {
    ASSERT_TRUE(response);
    for (const auto& [name, value] : response->headers) {
      // `rfind` from position 0 matches only at the start of the name and gives 0 when it does.
      // Header names ignore case but this search does not, hence the two spellings.
      EXPECT_NE(name.rfind("Access-Control-", 0), 0U) << name << ": " << value;
      EXPECT_NE(name.rfind("access-control-", 0), 0U) << name << ": " << value;
    }
  }
}

TEST_F(DevHostHttpTest, CallsFromManyConnectionsAreAllServed) {
  constexpr int kClients = 6;
  constexpr int kCallsEach = 5;
  // Sized before the threads start, and each thread appends only to its own inner list, so no lock
  // is needed.
  std::vector<std::vector<std::int64_t>> ids(kClients);
  std::vector<std::thread> clients;
  clients.reserve(kClients);
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([c, &ids] {
      for (int i = 0; i < kCallsEach; ++i) {
        const std::string name = "Parallel " + std::to_string(c) + "-" + std::to_string(i);
        const auto response = invoke(
            "upsert_template",
            nlohmann::json{
                {"template", {{"category", name}, {"title", ""}, {"subject", ""}, {"body", ""}}}}
                .dump());
        // A failed call just adds no id. The shortfall shows in the size check once the threads
        // have been joined.
        if (response && response->status == 200) {
          ids[c].push_back(nlohmann::json::parse(response->body).get<std::int64_t>());
        }
      }
    });
  }
  for (std::thread& client : clients) {
    client.join();
  }
  std::set<std::int64_t> distinct;
  for (const auto& some : ids) {
    EXPECT_EQ(some.size(), static_cast<std::size_t>(kCallsEach));
    distinct.insert(some.begin(), some.end());
  }
  // 6 clients with 5 calls each must give 30 different ids. Two saves that were given the same id
  // would make the set smaller.
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kClients * kCallsEach));
}

TEST(DevHostRun, EachRunHasItsOwnToken) {
  ScratchFolder folder;
  std::vector<std::string> tokens;
  for (int run = 0; run < 2; ++run) {
    // Both runs use the same database, so a token stored in it would come back and fail the test.
    // The process goes out of scope with each pass, before the next run opens the file.
    DevHostProcess process({"--port", "0", "--no-launch", "--db",
                            (folder.path() / "quorvel.db").string(), "--assets",
                            folder.path().string()});
    const std::string line = process.read_ready_line();
    const RunningDevHost host = testing::parse_ready_line(line);
    ASSERT_NE(host.port, 0) << line;
    tokens.push_back(host.token);
  }
  EXPECT_NE(tokens[0], tokens[1]);
}

// Leaves out `--no-launch`, so the URL really goes to the system, whose search folders are pointed
// at places in the empty scratch folder.
TEST(DevHostRun, AUrlTheSystemCannotOpenIsAnErrorInTheDesktopsWords) {
  ScratchFolder folder;
  // No handler for tel: anywhere GIO looks.
  DevHostProcess process({"--port", "0", "--db", (folder.path() / "quorvel.db").string(),
                          "--assets", folder.path().string()},
                         {{"XDG_DATA_HOME", (folder.path() / "data").string()},
                          {"XDG_CONFIG_HOME", (folder.path() / "config").string()},
                          {"XDG_DATA_DIRS", (folder.path() / "none").string()},
                          {"XDG_CONFIG_DIRS", (folder.path() / "none").string()},
                          {"DISPLAY", ""},
                          {"WAYLAND_DISPLAY", ""}});
  const RunningDevHost host = testing::parse_ready_line(process.read_ready_line());
  ASSERT_NE(host.port, 0);
  httplib::Client http("127.0.0.1", host.port);
  const auto response = http.Post("/invoke/host.open_url", {{"X-Quorvel-Token", host.token}},
                                  R"({"path":"tel:5551234567"})", "application/json");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 400);
  const std::string text = nlohmann::json::parse(response->body).get<std::string>();
  const std::string prefix = "failed to open the URL: ";
  EXPECT_EQ(text.rfind(prefix, 0), 0U) << text;
  // Something must follow the prefix: the reason itself.
  EXPECT_GT(text.size(), prefix.size());
  const auto opened = http.Get("/opened", {{"X-Quorvel-Token", host.token}});
  ASSERT_TRUE(opened);
  // A URL that was accepted but could not be opened is not listed.
  EXPECT_EQ(opened->body, "[]");
}

TEST(DevHostRun, ADownloadedExportLeavesNoFolderAndThoseOfAHostThatEndedMidExportAreRemoved) {
  ScratchFolder folder;
  const auto temporary = folder.path() / "tmp";
  // A process id no process has (a child that ended), and this test's own, which runs.
  const pid_t ended = ::fork();
  if (ended == 0) {
    ::_exit(0);
  }
  ::waitpid(ended, nullptr, 0);
  const auto abandoned = temporary / ("quorvel-export-" + std::to_string(ended) + "-a1b2c3");
  const auto running = temporary / ("quorvel-export-" + std::to_string(::getpid()) + "-d4e5f6");
  const auto unrelated = temporary / "quorvel-export-notes";
  for (const auto& made : {abandoned, running, unrelated}) {
    write_file(made / "Quorvel contacts.xlsx", "half a workbook");
  }
  DevHostProcess process(
      {"--port", "0", "--no-launch", "--db", (folder.path() / "quorvel.db").string(), "--assets",
       folder.path().string()},
      {{"TMPDIR", temporary.string()}});
  const RunningDevHost host = testing::parse_ready_line(process.read_ready_line());
  ASSERT_NE(host.port, 0);
  httplib::Client http("127.0.0.1", host.port);
  const auto response = http.Post("/invoke/host.export_workbook", {{"X-Quorvel-Token", host.token}},
                                  "{}", "application/json");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200) << response->body;
  const auto left = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  };
  // The export waits in a folder of its own until it is fetched, and then leaves nothing.
  EXPECT_EQ(left().size(), 3U);
  const auto file =
      http.Get(nlohmann::json::parse(response->body).at("download").get<std::string>());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body.substr(0, 2), "PK");
  EXPECT_EQ(left(),
            (std::set<std::string>{running.filename().string(), unrelated.filename().string()}));
}

}  // namespace
}  // namespace quorvel
