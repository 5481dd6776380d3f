// What the dev host takes from a client: each request is judged from its head before its
// body is read, bodies are bounded, a request must arrive in time, and stalled clients
// never keep a call from being served. Spoken to over raw TCP where a client library
// would not send the bytes.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/devhost/devhost_process.hpp"
#include "tests/devhost/raw_connection.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tools/devhost/request_limits.hpp"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::DevHostProcess;
using testing::RawAnswer;
using testing::RawConnection;
using testing::RunningDevHost;
using testing::ScratchFolder;

// One host for the whole suite, so each test has to end its own slow connections and threads
// before the next one begins.
class DevHostLimitsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<ScratchFolder>();
    const auto assets = folder->path() / "ui";
    std::filesystem::create_directories(assets);
    std::ofstream(assets / "index.html") << "<!doctype html><head></head><body></body>";
    process = std::make_unique<DevHostProcess>(std::vector<std::string>{
        "--port", "0", "--no-launch", "--db", (folder->path() / "quorvel.db").string(), "--assets",
        assets.string()});
    host = testing::parse_ready_line(process->read_ready_line());
  }

  static void TearDownTestSuite() {
    process.reset();
    folder.reset();
  }

  void SetUp() override { ASSERT_NE(host.port, 0); }

  // Raw requests must name the host themselves, port included, or they would be refused for that
  // instead of for what is being tested. Like the token line it ends in CRLF, so header lines can
  // simply be joined.
  static std::string host_header() {
    return "Host: 127.0.0.1:" + std::to_string(host.port) + "\r\n";
  }
  static std::string token_header() { return "X-Quorvel-Token: " + host.token + "\r\n"; }

  // For well-formed calls, where the client library may write the head. The tests that need odd or
  // unfinished requests use a raw connection instead.
  static httplib::Result invoke(const std::string& name, const std::string& body) {
    httplib::Client http("127.0.0.1", host.port);
    return http.Post("/invoke/" + name, {{"X-Quorvel-Token", host.token}}, body,
                     "application/json");
  }

  static inline std::unique_ptr<ScratchFolder> folder;
  static inline std::unique_ptr<DevHostProcess> process;
  static inline RunningDevHost host;
};

// A request that announces a body, or is otherwise wrong in its head, and the refusal expected
// before any body has been sent.
struct HeadOnly {
  const char* what;
  std::string head;  // request line and headers, without the blank line that ends them
  int status;
  const char* reason;  // part of the JSON string answered
};

TEST_F(DevHostLimitsTest, RequestsAreJudgedFromTheirHeadBeforeAnyBodyIsSent) {
  const std::string call = "POST /invoke/get_stats HTTP/1.1\r\n" + host_header();
  // The smallest length that is refused: 402653184 + 1 = 402653185.
  const std::string too_large =
      "Content-Length: " + std::to_string(devhost::kMaxBodyBytes + 1) + "\r\n";
  const std::string one_gigabyte = "Content-Length: 1000000000\r\n";
  // Nearly every row has the right token, leaving one thing wrong. The row without it gets 403
  // although its size alone would give 413, so the token is judged before the length. NUL bytes
  // are added as one-character strings, because a literal would end at the NUL.
  const std::vector<HeadOnly> heads{
      {"one byte over the limit", call + token_header() + too_large, 413,
       "larger than 402653184 bytes"},
      {"1 GB without the token", call + one_gigabyte, 403, "token"},
      {"1 GB with the token", call + token_header() + one_gigabyte, 413, "larger than"},
      {"1 GB awaiting 100-continue",
       call + token_header() + one_gigabyte + "Expect: 100-continue\r\n", 413, "larger than"},
      {"a chunked body", call + token_header() + "Transfer-Encoding: chunked\r\n", 411,
       "Content-Length"},
      {"a compressed body",
       call + token_header() + "Content-Length: 20\r\nContent-Encoding: gzip\r\n", 415,
       "Content-Encoding"},
      {"a length that is no number", call + token_header() + "Content-Length: 12x\r\n", 400,
       "Content-Length"},
      {"two lengths", call + token_header() + "Content-Length: 2\r\nContent-Length: 2000\r\n", 400,
       "Content-Length"},
      {"a header value with a NUL",
       call + token_header() + "Content-Length: 2\r\nX-Note: a" + std::string(1, '\0') + "b\r\n",
       403, "NUL"},
      {"the token followed by a NUL",
       call + "X-Quorvel-Token: " + host.token + std::string(1, '\0') + "\r\nContent-Length: 2\r\n",
       403, "NUL"},
      {"a second Host header", call + token_header() + host_header() + "Content-Length: 2\r\n", 403,
       "Host"},
      {"a second Host header naming another site",
       call + token_header() + "Host: evil.example\r\nContent-Length: 2\r\n", 403, "Host"},
  };
  for (const HeadOnly& request : heads) {
    RawConnection connection(host.port);
    // The blank line ends the head and nothing follows. A host that waited for the body would not
    // answer within the five seconds.
    ASSERT_TRUE(connection.send(request.head + "\r\n")) << request.what;
    const RawAnswer answer = connection.read_answer(5s);
    EXPECT_EQ(answer.status, request.status) << request.what << "\n" << answer.head;
    // A client that asked first must not be told to go ahead and then be refused.
    EXPECT_EQ(answer.head.find("100 Continue"), std::string::npos) << request.what;
    // With exceptions turned off, a body that is not JSON gives a discarded value, which fails the
    // string check below with a readable message.
    const auto reason = nlohmann::json::parse(answer.body, nullptr, false);
    ASSERT_TRUE(reason.is_string()) << request.what << ": " << answer.body;
    EXPECT_NE(reason.get<std::string>().find(request.reason), std::string::npos)
        << request.what << ": " << answer.body;
    // A body announced but never read must not be taken for a next request.
    EXPECT_TRUE(connection.closed_within(5s)) << request.what;
  }
}

TEST_F(DevHostLimitsTest, TheLimitAdmitsTheLargestWorkbookTheReaderTakes) {
  // Base64 turns every 3 bytes, or part of 3, into 4 characters: 4 bytes make (4 + 2) / 3 = 2
  // groups, so 8 characters. The 1024 leaves room for the JSON around them. Raising the reader's
  // limit alone stops the build here.
  static_assert(devhost::kMaxBodyBytes >= (xlsx::kMaxUnpackedBytes + 2) / 3 * 4 + 1024);
  // At the limit the host asks for the body instead of refusing it.
  RawConnection connection(host.port);
  ASSERT_TRUE(connection.send("POST /invoke/host.read_workbook HTTP/1.1\r\n" + host_header() +
                              token_header() +
                              "Content-Length: " + std::to_string(devhost::kMaxBodyBytes) +
                              "\r\nExpect: 100-continue\r\n\r\n"));
  const RawAnswer answer = connection.read_answer(5s);
  EXPECT_EQ(answer.status, 100) << answer.head;
}

TEST_F(DevHostLimitsTest, TheWholeBodyMustBeOneJsonValue) {
  const auto saved = invoke("upsert_practice", R"({"practice":{"name":"Kept","type_":"",)"
                                               R"("veeva_id":"","phone":"","street":"",)"
                                               R"("city":"","state":"","zip":"",)"
                                               R"("category":"","notes":""}})");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->status, 200) << saved->body;
  // The reply to a save is the bare id, so it can be put straight into the calls below: 7 gives
  // {"id":7}.
  const std::string id = saved->body;
  // Each body starts with a complete, valid delete call. A parser that stopped at the NUL or after
  // the first value would carry it out.
  for (const std::string& body :
       {R"({"id":)" + id + "}" + std::string(1, '\0') + "garbage",
        R"({"id":)" + id + "}" + std::string(1, '\0'), R"({"id":)" + id + "} garbage",
        R"({"id":)" + id + R"(} {"id":)" + id + "}"}) {
    const auto refused = invoke("delete_practice", body);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400) << refused->body;
    const auto reason = nlohmann::json::parse(refused->body, nullptr, false);
    ASSERT_TRUE(reason.is_string()) << refused->body;
    EXPECT_NE(reason.get<std::string>().find("not valid JSON"), std::string::npos) << refused->body;
  }
  const auto practices = invoke("get_practices", "{}");
  ASSERT_TRUE(practices);
  // The practice is still there, so none of the four calls was carried out before being refused.
  EXPECT_NE(practices->body.find(R"("name":"Kept")"), std::string::npos) << practices->body;
}

TEST_F(DevHostLimitsTest, APostWithoutBodyOrLengthCallsWithNoArguments) {
  RawConnection connection(host.port);
  // With neither a length nor a transfer encoding, a request has no body, so the host must answer
  // at once instead of waiting for one.
  ASSERT_TRUE(connection.send("POST /invoke/get_stats HTTP/1.1\r\n" + host_header() +
                              token_header() + "\r\n"));
  const RawAnswer answer = connection.read_answer(5s);
  EXPECT_EQ(answer.status, 200) << answer.head << answer.body;
  EXPECT_TRUE(nlohmann::json::parse(answer.body, nullptr, false).is_object()) << answer.body;
}

TEST_F(DevHostLimitsTest, AnOversizedHeadIsRefused) {
  std::string headers;
  const std::string filler(1000, 'x');
  // Each line adds 1012 bytes, and the loop ends with the first one that passes the limit. No
  // single line is large: it is the sum that is refused.
  while (headers.size() <= devhost::kMaxHeadBytes) {
    headers += "X-Filler: " + filler + "\r\n";
  }
  RawConnection connection(host.port);
  // The result is not checked, because the host may close the connection before it has taken all
  // the bytes.
  connection.send("GET / HTTP/1.1\r\n" + host_header() + headers + "\r\n");
  const RawAnswer answer = connection.read_answer(5s);
  EXPECT_EQ(answer.status, 400) << answer.head;
  EXPECT_TRUE(connection.closed_within(5s));
}

// Sends `at_once`, then `trickled` one byte every `pause`, until the host closes the
// connection or `give_up` passes. True when the host closed it.
bool trickle_until_closed(int port, const std::string& at_once, const std::string& trickled,
                          std::chrono::milliseconds pause, std::chrono::seconds give_up,
                          const std::atomic<bool>& stop) {
  RawConnection connection(port);
  // A failed send counts as closed by the host, here and in the loop.
  if (!connection.send(at_once)) {
    return true;
  }
  const auto end = std::chrono::steady_clock::now() + give_up;
  // `stop` is looked at once per round, so a client that is told to stop may take up to one
  // `pause` to end.
  for (std::size_t at = 0; !stop && std::chrono::steady_clock::now() < end; ++at) {
    // Once all of `trickled` is sent, the loop goes on without sending and only watches for the
    // close.
    if (at < trickled.size() && !connection.send(trickled.substr(at, 1))) {
      return true;
    }
    // Serves as the pause between two bytes too, and ends it early when the host closes.
    if (connection.closed_within(pause)) {
      return true;
    }
  }
  return false;
}

TEST_F(DevHostLimitsTest, StalledClientsDoNotKeepACallWaiting) {
  // Each holds a connection open by sending one header byte every two seconds.
  const std::string endless_head =
      "GET / HTTP/1.1\r\n" + host_header() + "X-Slow: " + std::string(100, 'a');
  std::atomic<bool> stop = false;
  std::vector<std::thread> slow_clients;
  for (int i = 0; i < 8; ++i) {
    slow_clients.emplace_back(
        [&] { trickle_until_closed(host.port, "", endless_head, 2000ms, 60s, stop); });
  }
  // Gives the eight clients time to connect, so that the call really competes with them.
  std::this_thread::sleep_for(1s);

  httplib::Client http("127.0.0.1", host.port);
  // A call held up behind the slow clients fails after five seconds, well before they give up at
  // sixty.
  http.set_read_timeout(5s);
  const auto stats =
      http.Post("/invoke/get_stats", {{"X-Quorvel-Token", host.token}}, "{}", "application/json");
  // The threads are stopped and joined before the assertion. A fatal failure returns from the
  // test, and destroying a thread that is still joinable ends the whole program.
  stop = true;
  for (std::thread& client : slow_clients) {
    client.join();
  }
  ASSERT_TRUE(stats) << httplib::to_string(stats.error());
  EXPECT_EQ(stats->status, 200);
}

TEST_F(DevHostLimitsTest, ARequestThatDoesNotArriveInTimeIsCutOff) {
  // More than 1000 bytes at two per second take over 500 seconds, and the closing blank line is
  // missing, so this head never completes.
  const std::string endless_head =
      "GET / HTTP/1.1\r\n" + host_header() + "X-Slow: " + std::string(1000, 'a');
  // Right token, small length: nothing in this head calls for a refusal, so what is tested is the
  // slow body.
  const std::string body_head = "POST /invoke/get_stats HTTP/1.1\r\n" + host_header() +
                                token_header() + "Content-Length: 1000\r\n\r\n";
  const std::atomic<bool> stop = false;
  // Bytes keep coming every half second, so a limit on silence alone could be put off again and
  // again. The request as a whole has to be limited.
  const auto give_up = devhost::kRequestDeadline + 10s;
  bool head_cut = false;
  // Runs beside the body case, so the test waits for the deadline once, not twice. `head_cut`
  // needs no lock because it is read only after the join.
  std::thread head_client(
      [&] { head_cut = trickle_until_closed(host.port, "", endless_head, 500ms, give_up, stop); });
  const bool body_cut =
      trickle_until_closed(host.port, body_head, std::string(1000, ' '), 500ms, give_up, stop);
  head_client.join();
  EXPECT_TRUE(head_cut);
  EXPECT_TRUE(body_cut);
}

}  // namespace
}  // namespace quorvel
