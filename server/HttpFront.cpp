/*
 * Serves HTTP/1.0 and 1.1, plain or over TLS, with limits on connections, sizes and times. Impl
 * accepts sockets and counts them by peer address; each admitted one becomes a Session that reads
 * a request through RequestParser, runs the handler on a worker thread, writes the reply and
 * starts again or closes. Pending callbacks hold the Session alive, and its destructor gives the
 * connection's place back. Bind comes before Run, and Run returns after Stop once the last
 * connection is gone.
 */
#include "server/HttpFront.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <array>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/base/Log.h"

namespace iq_server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

// [SECTION] Requests and responses

namespace {

// Header names are compared without regard to ASCII case, whatever the locale. The size check
// first lets one index serve both strings.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view View(beast::string_view s) { return {s.data(), s.size()}; }

}  // namespace

// The first header of that name wins. A missing header and an empty one both give an empty view,
// which HasHeader can tell apart; the view points into this request.
std::string_view HttpRequest::Header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (SameName(n, name)) return v;
  return {};
}

bool HttpRequest::HasHeader(std::string_view name) const {
  for (const auto& header : headers)
    if (SameName(header.first, name)) return true;
  return false;
}

std::string_view HttpRequest::Path() const {
  std::string_view t = target;
  // Without a '?' find returns npos and substr keeps the whole target; "/a?b=1" gives "/a".
  return t.substr(0, t.find('?'));
}

HttpResponse HttpResponse::Text(int status, std::string body, std::string contentType) {
  HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  return r;
}

// [SECTION] The request parser

namespace {

// Beast's parser with our limits on top: the number of header lines, one Host, and `chunked` as
// the only transfer coding (any other, or `chunked` not alone, leaves the end of the body to
// guesswork, the root of request smuggling). Beast itself refuses a Content-Length beside a
// Transfer-Encoding, two different lengths and lengths that are no plain decimal, and counts the
// body against its limit as chunks are announced.
class RequestParser final : public http::basic_parser<true> {
public:
  RequestParser(HttpRequest& out, const HttpLimits& limits)
      : _out(out), _maxHeaderCount(limits.maxHeaderCount) {
    // Beast takes the header limit as 32 bits, so a larger setting is clamped instead of wrapping
    // round to a small one.
    header_limit(static_cast<std::uint32_t>(std::min<size_t>(limits.maxHeaderBytes, UINT32_MAX)));
    body_limit(static_cast<std::uint64_t>(limits.maxBodyBytes));
  }

  bool ExpectsContinue() const { return _expectsContinue; }

private:
  void on_request_impl(http::verb, beast::string_view method, beast::string_view target, int version,
                       beast::error_code&) override {
    _out.method.assign(method.data(), method.size());
    _out.target.assign(target.data(), target.size());
    _out.version = version;
  }
  // The base class has this hook for responses; a parser made for requests has no use for it.
  void on_response_impl(int, beast::string_view, int, beast::error_code& ec) override {
    ec = http::error::bad_version;
  }
  void on_field_impl(http::field field, beast::string_view name, beast::string_view value,
                     beast::error_code& ec) override {
    // Checked before the header is stored, so with a limit of 100 the 101st line is refused.
    if (_out.headers.size() >= _maxHeaderCount) {
      ec = http::error::header_limit;
      return;
    }
    // HTTP/1.0 has no transfer codings, so there even "chunked" is refused; in 1.1 a value such as
    // "gzip, chunked" is. The version is known here because the request line is parsed before the
    // fields.
    if (field == http::field::transfer_encoding && (_out.version < 11 || !SameName(Trim(View(value)), "chunked"))) {
      ec = http::error::bad_transfer_encoding;
      return;
    }
    if (field == http::field::host && ++_hosts > 1) {
      ec = http::error::bad_value;
      return;
    }
    if (field == http::field::expect && SameName(Trim(View(value)), "100-continue")) _expectsContinue = true;
    _out.headers.emplace_back(std::string(name.data(), name.size()), std::string(value.data(), value.size()));
  }
  void on_header_impl(beast::error_code& ec) override {
    // HTTP/1.1 requires a Host header; a 1.0 request may come without one.
    if (_out.version >= 11 && _hosts == 0) ec = http::error::bad_value;
  }
  void on_body_init_impl(const boost::optional<std::uint64_t>& length, beast::error_code&) override {
    if (length) _out.body.reserve(static_cast<size_t>(*length));  // already within the body limit
  }
  size_t on_body_impl(beast::string_view body, beast::error_code&) override {
    _out.body.append(body.data(), body.size());
    return body.size();
  }
  void on_chunk_header_impl(std::uint64_t, beast::string_view, beast::error_code&) override {}
  // The pieces of a chunked body are joined here, so the handler sees the same plain body as with
  // a Content-Length.
  size_t on_chunk_body_impl(std::uint64_t, beast::string_view body, beast::error_code&) override {
    _out.body.append(body.data(), body.size());
    return body.size();
  }
  void on_finish_impl(beast::error_code&) override {}

  // The request is filled in place, so it must outlive the parser and stay at its address while
  // parsing goes on.
  HttpRequest& _out;
  size_t _maxHeaderCount;
  int _hosts = 0;
  bool _expectsContinue = false;
};

// The status a request that cannot be read is refused with, and its text; 0 when the connection
// only ended or broke, which gets no reply.
struct Refusal {
  int status = 0;
  const char* text = "";
};

Refusal RefusalOf(beast::error_code ec, bool inHeader) {
  // A full buffer means too much header or too much body, depending on where reading stood; the
  // caller says which.
  if (ec == http::error::header_limit || (ec == http::error::buffer_overflow && inHeader))
    return {431, "request header fields too large\n"};
  if (ec == http::error::body_limit || ec == http::error::buffer_overflow) return {413, "request body too large\n"};
  // Errors from outside the HTTP category, such as a timeout or a reset, get no status. The three
  // named ones belong to that category but only say that the bytes ended too early.
  if (ec.category() != http::make_error_code(http::error::bad_method).category() ||
      ec == http::error::end_of_stream || ec == http::error::partial_message || ec == http::error::need_more)
    return {};
  return {400, "bad request\n"};
}

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// Content-Length is the length of the text after the blank line, 20 letters and spaces plus the
// line feed; change both together.
constexpr std::string_view kTooManyConnections =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 21\r\n"
    "Connection: close\r\n\r\ntoo many connections\n";
// Bytes asked for by the first read of a request; the parser's reads take it from there.
constexpr size_t kFirstRead = 2048;
// What a refused connection may still send before it is closed, and for how long.
constexpr size_t kDrainBytes = 256 * 1024;
constexpr std::chrono::seconds kDrainTime{2};

// Lets the front keep plain and TLS sessions in one map. Both calls come from the front's strand,
// so an implementation has to move to its own strand before it touches the connection.
class SessionBase {
public:
  virtual ~SessionBase() = default;
  // The graceful stop: an idle connection closes now, a request in flight is answered first.
  virtual void Shutdown() = 0;
  // The grace is over: closes whatever is left.
  virtual void ForceClose() = 0;
};

}  // namespace

// [SECTION] The front's shared state

struct HttpFront::Impl : std::enable_shared_from_this<HttpFront::Impl> {
  // `settings` is declared before `workers`, so it is already filled when the pool reads its size
  // from it. A setting of 0 or less still gives one worker.
  Impl(Handler h, HttpFrontSettings s)
      : handler(std::move(h)), settings(std::move(s)), workers(static_cast<size_t>(std::max(1, settings.workers))) {}
  ~Impl() { workers.join(); }

  // Counts a new connection from `peer`; false when a limit says no.
  bool Admit(const std::string& peer) {
    std::lock_guard<std::mutex> lock(mutex);
    // The total is tested before the map is touched, so this refusal leaves no entry behind.
    if (open >= settings.limits.maxConnections) return false;
    int& fromPeer = perAddress[peer];
    if (fromPeer >= settings.limits.maxConnectionsPerAddress) {
      // operator[] has just made an entry for an unknown peer; it is taken out again if even the
      // first connection is refused.
      if (fromPeer == 0) perAddress.erase(peer);
      return false;
    }
    ++fromPeer;
    ++open;
    return true;
  }
  // The map holds weak pointers, so being listed does not keep a finished session alive.
  std::uint64_t Register(std::weak_ptr<SessionBase> session) {
    std::lock_guard<std::mutex> lock(mutex);
    const std::uint64_t id = ++nextId;
    sessions.emplace(id, std::move(session));
    return id;
  }
  // Undoes one Admit and one Register. An address whose count falls to 0 leaves the map, which
  // therefore holds just the peers now connected. The last connection to go during a stop lets Run
  // end, by way of the strand because Finish touches the timer and the guard there.
  void Forget(std::uint64_t id, const std::string& peer) {
    bool last = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      sessions.erase(id);
      auto it = perAddress.find(peer);
      if (it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
      --open;
      last = open == 0 && stopping;
    }
    if (last) PostToFront([](Impl& self) { self.Finish(); });
  }
  // Returns strong pointers so the caller can work on the sessions without the lock. That matters
  // because dropping the last pointer runs the session's destructor, which takes this same mutex
  // in Forget.
  std::vector<std::shared_ptr<SessionBase>> Sessions() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::shared_ptr<SessionBase>> out;
    for (auto& [id, weak] : sessions)
      if (auto s = weak.lock()) out.push_back(std::move(s));
    return out;
  }
  // Runs `work` on the front's strand, unless the front is gone by then (a weak reference, so a
  // handler left in a stopped loop keeps nothing alive).
  template <class Work>
  void PostToFront(Work work) {
    net::post(strand, [weak = weak_from_this(), work = std::move(work)] {
      if (auto self = weak.lock()) work(*self);
    });
  }
  // Every connection is gone after a stop: Run may return.
  void Finish() {
    // A timer still waiting would keep the loop running for the rest of the grace, so it is
    // cancelled along with the guard. A second call does no harm.
    graceTimer.cancel();
    guard.reset();
  }

  void Accept();
  void OnAccept(tcp::socket socket);
  void BeginStop();

  Handler handler;
  HttpFrontSettings settings;
  // Declared before the strand, acceptor and timers, which are built on it and must be destroyed
  // before it.
  net::io_context ioc;
  net::thread_pool workers;
  // The acceptor, the timers and the stop run on this strand, whichever loop thread is free.
  net::strand<net::io_context::executor_type> strand{net::make_strand(ioc)};
  tcp::acceptor acceptor{strand};
  net::steady_timer retryTimer{strand};
  net::steady_timer graceTimer{strand};
  std::unique_ptr<net::ssl::context> tls;
  // Keeps the loop threads from returning while there is nothing to wait for; Finish lets go of
  // it.
  std::optional<net::executor_work_guard<net::io_context::executor_type>> guard;
  // These two flags are read without the mutex from session strands and from callers' threads,
  // hence atomic.
  std::atomic<bool> running{false};
  std::atomic<bool> stopping{false};

  // Guards the four members below: the counts, the ids and both maps.
  std::mutex mutex;
  int open = 0;
  std::uint64_t nextId = 0;
  std::unordered_map<std::uint64_t, std::weak_ptr<SessionBase>> sessions;
  std::unordered_map<std::string, int> perAddress;

  std::atomic<std::int64_t> accepted{0}, refused{0}, timedOut{0}, badRequests{0};
};

// [SECTION] One connection

namespace {

template <class Stream>
class Session final : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
public:
  static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

  // `_front` is declared before `_buffer`, which reads its limits. The buffer is capped at one
  // full request plus 16 KB of slack; going past the cap shows up as buffer_overflow in RefusalOf.
  Session(std::shared_ptr<HttpFront::Impl> front, Stream stream, std::string peer)
      : _front(std::move(front)), _stream(std::move(stream)), _peer(std::move(peer)),
        _buffer(_front->settings.limits.maxHeaderBytes + _front->settings.limits.maxBodyBytes + 16 * 1024) {}
  // Runs when the last callback lets go of the session, so the place is given back however the
  // connection ended.
  ~Session() override { _front->Forget(_id, _peer); }

  // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
  // session. From Begin on, the connection's state is handled on the stream's own strand, apart
  // from the handler's run on a worker.
  void Start() {
    _id = _front->Register(this->weak_from_this());
    net::dispatch(_stream.get_executor(), [self = this->shared_from_this()] { self->Begin(); });
  }

  void Shutdown() override {
    net::post(_stream.get_executor(), [self = this->shared_from_this()] {
      // Cancelling makes the pending read or handshake fail, which leads through Lost to Close. In
      // the other phases the request goes on, and Reply sees `stopping` and ends the connection
      // after the answer.
      if (self->_phase == Phase::Idle || self->_phase == Phase::Handshake) self->Lowest().cancel();
    });
  }
  void ForceClose() override {
    net::post(_stream.get_executor(), [self = this->shared_from_this()] { self->Lowest().close(); });
  }

private:
  // Shutdown uses the phase to tell an idle connection from a busy one, and Refuse to tell header
  // from body.
  enum class Phase { Handshake, Idle, Header, Body, Handling, Writing, Closing };

  beast::tcp_stream& Lowest() { return beast::get_lowest_layer(_stream); }
  const HttpLimits& Limits() const { return _front->settings.limits; }

  void Begin() {
    if constexpr (kTls) {
      _phase = Phase::Handshake;
      // The deadline is set before the operation and covers all its reads and writes together, so
      // a peer sending a byte at a time does not extend it. The other steps do the same.
      Lowest().expires_after(Limits().headerTimeout);
      _stream.async_handshake(net::ssl::stream_base::server,
                              [self = this->shared_from_this()](beast::error_code ec) {
                                if (ec) return self->Lost(ec);
                                self->ReadRequest();
                              });
    } else {
      ReadRequest();
    }
  }

  // [SECTION] Reading

  void ReadRequest() {
    // A connection that finished its reply during a stop ends here and does not wait for another
    // request.
    if (_front->stopping) return Close();
    _request = HttpRequest{};
    _request.peer = _peer;
    _request.secure = kTls;
    // A parser serves one message, so each request gets a new one, bound to the request just
    // cleared.
    _parser.emplace(_request, Limits());
    // Bytes of a request sent right behind the last one are already here.
    if (_buffer.size() > 0) return ReadHeader();
    _phase = Phase::Idle;
    Lowest().expires_after(Limits().idleTimeout);
    // The wait for the first bytes is a plain read, apart from the parser: a peer that leaves or
    // stays silent between requests goes to Lost, and the header's time starts only once something
    // has arrived.
    _stream.async_read_some(_buffer.prepare(kFirstRead),
                            [self = this->shared_from_this()](beast::error_code ec, size_t n) {
                              if (ec) return self->Lost(ec);
                              self->_buffer.commit(n);
                              self->ReadHeader();
                            });
  }

  void ReadHeader() {
    _phase = Phase::Header;
    Lowest().expires_after(Limits().headerTimeout);
    http::async_read_header(_stream, _buffer, *_parser,
                            [self = this->shared_from_this()](beast::error_code ec, size_t) {
                              if (ec) return self->Refuse(ec);
                              self->OnHeader();
                            });
  }

  void OnHeader() {
    // A request without a body is complete as soon as its header is.
    if (_parser->is_done()) return Dispatch();
    if (!_parser->ExpectsContinue()) return ReadBody();
    // The client waits for our word before it sends the body.
    Lowest().expires_after(Limits().writeTimeout);
    net::async_write(_stream, net::buffer(kContinue.data(), kContinue.size()),
                     [self = this->shared_from_this()](beast::error_code ec, size_t) {
                       if (ec) return self->Lost(ec);
                       self->ReadBody();
                     });
  }

  void ReadBody() {
    _phase = Phase::Body;
    Lowest().expires_after(Limits().bodyTimeout);
    http::async_read(_stream, _buffer, *_parser, [self = this->shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Refuse(ec);
      self->Dispatch();
    });
  }

  // [SECTION] Handling

  void Dispatch() {
    _phase = Phase::Handling;
    // The connection's deadlines are for the network; the time a handler takes is not counted.
    Lowest().expires_never();
    _keepAlive = _parser->keep_alive();
    // Handlers may block, so they run in the pool and leave the loop threads free. No read is
    // pending meanwhile, so the request belongs to the worker until Reply is posted back to the
    // strand.
    net::post(_front->workers, [self = this->shared_from_this()] {
      HttpResponse response;
      // An exception leaving the task would end the program. Here it turns into a 500, with its
      // text going to the log and not to the client.
      try {
        response = self->_front->handler(self->_request);
      } catch (const std::exception& e) {
        platform::Log::Error(platform::Cat("http: the handler failed: ", e.what()));
        response = HttpResponse::Text(500, "internal error\n");
      } catch (...) {
        platform::Log::Error("http: the handler failed");
        response = HttpResponse::Text(500, "internal error\n");
      }
      net::post(self->_stream.get_executor(), [self, r = std::move(response)]() mutable { self->Reply(std::move(r)); });
    });
  }

  template <class Message>
  void Fill(Message& m, const HttpResponse& r, bool keepAlive) {
    if (!r.contentType.empty()) m.set(http::field::content_type, r.contentType);
    // `set` replaces a header of the same name, so a Content-Type given among the headers wins
    // over `contentType`.
    for (const auto& [name, value] : r.headers) m.set(beast::string_view(name.data(), name.size()), value);
    m.keep_alive(keepAlive);
  }

  void Reply(HttpResponse r) {
    // The connection stays open only if the client allows it, the handler did not ask to close and
    // no stop has begun.
    const bool keepAlive = _keepAlive && !r.close && !_front->stopping;
    const bool head = _request.method == "HEAD";
    const unsigned version = _request.version == 10 ? 10 : 11;
    if (!r.file.empty()) {
      http::file_body::value_type file;
      beast::error_code ec;
      file.open(r.file.c_str(), beast::file_mode::scan, ec);
      if (!ec) {
        const std::uint64_t size = file.size();
        if (head) {
          http::response<http::empty_body> m{static_cast<http::status>(r.status), version};
          Fill(m, r, keepAlive);
          // A HEAD reply states the length the body would have had but sends none.
          m.content_length(size);
          return Send(std::move(m), keepAlive);
        }
        http::response<http::file_body> m{static_cast<http::status>(r.status), version};
        Fill(m, r, keepAlive);
        m.body() = std::move(file);
        m.prepare_payload();
        return Send(std::move(m), keepAlive);
      }
      // Replaces the whole response, headers included, then goes on below, so that HEAD gets its
      // bodiless form here too.
      r = HttpResponse::Text(404, "not found\n");
    }
    if (head) {
      http::response<http::empty_body> m{static_cast<http::status>(r.status), version};
      Fill(m, r, keepAlive);
      m.content_length(r.body.size());
      return Send(std::move(m), keepAlive);
    }
    http::response<http::string_body> m{static_cast<http::status>(r.status), version};
    Fill(m, r, keepAlive);
    m.body() = std::move(r.body);
    m.prepare_payload();
    Send(std::move(m), keepAlive);
  }

  template <class Message>
  void Send(Message&& message, bool keepAlive) {
    // async_write keeps a reference to the message, so the callback shares ownership of it until
    // the last byte is written.
    auto owned = std::make_shared<std::decay_t<Message>>(std::move(message));
    _phase = Phase::Writing;
    // One deadline covers the whole reply, a large file included.
    Lowest().expires_after(Limits().writeTimeout);
    http::async_write(_stream, *owned,
                      [self = this->shared_from_this(), owned, keepAlive](beast::error_code ec, size_t) {
                        if (ec) return self->Lost(ec);
                        if (!keepAlive) return self->Close();
                        // Closes the circle: the next request on this connection is read only
                        // after the reply to the last one is out.
                        self->ReadRequest();
                      });
  }

  // [SECTION] Refusals and closing

  // A request that cannot be read: its status said once, then the connection goes, since what
  // follows on it can no longer be told apart from this request's bytes.
  void Refuse(beast::error_code ec) {
    const Refusal refusal = RefusalOf(ec, _phase == Phase::Header);
    // Timeouts and broken connections come through here as well when they happen inside a request;
    // they have no status and are passed on to Lost.
    if (refusal.status == 0) return Lost(ec);
    ++_front->badRequests;
    _drainOnClose = true;
    http::response<http::string_body> m{static_cast<http::status>(refusal.status), 11};
    m.set(http::field::content_type, "text/plain; charset=utf-8");
    m.keep_alive(false);
    m.body() = refusal.text;
    m.prepare_payload();
    Send(std::move(m), false);
  }

  // The peer went, timed out or broke the connection: nothing more to say.
  void Lost(beast::error_code ec) {
    if (ec == beast::error::timeout) ++_front->timedOut;
    Close();
  }

  void Close() {
    _phase = Phase::Closing;
    if constexpr (kTls) {
      // The TLS goodbye needs the peer's part, so it gets one second; the socket is closed whether
      // it succeeds or not.
      Lowest().expires_after(std::chrono::seconds(1));
      _stream.async_shutdown([self = this->shared_from_this()](beast::error_code) { self->Lowest().close(); });
    } else {
      beast::error_code ignored;
      // Ends our sending side, so the peer sees the end of the stream after the reply.
      Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
      if (!_drainOnClose) return Lowest().close();
      // A refused request may still be arriving: closing on unread bytes would reset the
      // connection and could take the refusal with it before the client read it. Read and drop
      // what comes for a moment first.
      _drained = 0;
      Drain();
    }
  }

  void Drain() {
    Lowest().expires_after(kDrainTime);
    _stream.async_read_some(net::buffer(_scratch), [self = this->shared_from_this()](beast::error_code ec, size_t n) {
      self->_drained += n;
      // With the 4096-byte scratch buffer, 64 full reads reach the 256 KB limit. The peer closing
      // its side ends it earlier.
      if (ec || self->_drained >= kDrainBytes) return self->Lowest().close();
      self->Drain();
    });
  }

  // Shared ownership keeps the front's mutex and maps alive until this session's destructor has
  // used them.
  std::shared_ptr<HttpFront::Impl> _front;
  Stream _stream;
  std::string _peer;
  beast::flat_buffer _buffer;
  std::uint64_t _id = 0;
  Phase _phase = Phase::Idle;
  HttpRequest _request;
  std::optional<RequestParser> _parser;
  bool _keepAlive = false;
  bool _drainOnClose = false;
  size_t _drained = 0;
  std::array<char, 4096> _scratch{};
};

}  // namespace

// [SECTION] Accepting and stopping

void HttpFront::Impl::Accept() {
  // One accept is pending at a time, and each new socket gets a strand of its own, so connections
  // run in parallel while one connection's callbacks do not.
  acceptor.async_accept(net::make_strand(ioc), [self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
    // BeginStop closes the acceptor, which completes the pending accept; returning here ends the
    // loop.
    if (!self->acceptor.is_open()) return;
    if (ec) {
      // Out of file descriptors, most often: wait a moment instead of spinning on the error.
      platform::Log::Warning(platform::Cat("http: cannot accept a connection: ", ec.message()));
      self->retryTimer.expires_after(std::chrono::milliseconds(50));
      self->retryTimer.async_wait([self](beast::error_code waited) {
        // A stop cancels the timer, and accepting is then not resumed.
        if (!waited) self->Accept();
      });
      return;
    }
    self->OnAccept(std::move(socket));
    self->Accept();
  });
}

void HttpFront::Impl::OnAccept(tcp::socket socket) {
  beast::error_code ec;
  const tcp::endpoint remote = socket.remote_endpoint(ec);
  // The peer has already gone. The socket closes as it goes out of scope, and nothing has been
  // counted yet.
  if (ec) return;
  std::string peer = remote.address().to_string();
  // `stopping` is tested first so that no place is taken during a stop. From a successful Admit
  // on, the Session made below owes the matching Forget.
  if (stopping || !Admit(peer)) {
    ++refused;
    // A TLS client expects a handshake and could not read plain text, so it is just cut off.
    if (!tls) {
      // A fresh socket's send buffer takes these few bytes at once.
      socket.non_blocking(true, ec);
      socket.write_some(net::buffer(kTooManyConnections.data(), kTooManyConnections.size()), ec);
    }
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
    return;
  }
  ++accepted;
  // Sends small replies at once instead of letting the system hold them back to gather more data.
  socket.set_option(tcp::no_delay(true), ec);
  beast::tcp_stream stream(std::move(socket));
  if (tls) {
    // The local pointer ends with this statement; the callback queued by Start holds the session
    // from there.
    std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
        shared_from_this(), beast::ssl_stream<beast::tcp_stream>(std::move(stream), *tls), std::move(peer))
        ->Start();
  } else {
    std::make_shared<Session<beast::tcp_stream>>(shared_from_this(), std::move(stream), std::move(peer))->Start();
  }
}

void HttpFront::Impl::BeginStop() {
  beast::error_code ec;
  // The acceptor closes before the sessions are told, so no new one can appear behind the list
  // taken below.
  acceptor.close(ec);
  retryTimer.cancel();
  for (auto& session : Sessions()) session->Shutdown();
  graceTimer.expires_after(settings.limits.shutdownGrace);
  graceTimer.async_wait([self = shared_from_this()](beast::error_code waited) {
    // Finish cancelled the timer because the connections ended within the grace.
    if (waited) return;
    for (auto& session : self->Sessions()) session->ForceClose();
  });
  // With no connection open, no Forget will come to call Finish, so it is done here. The test
  // follows the arming of the timer so that Finish cancels it.
  bool none = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    none = open == 0;
  }
  if (none) Finish();
}

// [SECTION] The front

HttpReading HttpFront::ReadRequests(std::string_view bytes, const HttpLimits& limits) {
  // Parses a run of requests from memory with the same parser and refusals as a live connection,
  // without sockets or the handler.
  HttpReading out;
  while (!bytes.empty()) {
    HttpRequest request;
    RequestParser parser(request, limits);
    // Without eager the parser would stop after the header and leave the body for another call.
    parser.eager(true);
    beast::error_code ec;
    while (!bytes.empty() && !parser.is_done()) {
      const size_t used = parser.put(net::buffer(bytes.data(), bytes.size()), ec);
      bytes.remove_prefix(used);
      if (ec || used == 0) break;
    }
    // need_more means that the bytes ended inside a request, which is no fault of the request; it
    // is left out of the result without a refusal.
    if (ec && ec != http::error::need_more) {
      out.refusal = RefusalOf(ec, !parser.is_header_done()).status;
      return out;
    }
    if (!parser.is_done()) return out;
    const bool keepAlive = parser.keep_alive();
    out.requests.push_back(std::move(request));
    // A live connection would close after this request, so any bytes behind it are not read.
    if (!keepAlive) return out;
  }
  return out;
}

HttpFront::HttpFront(Handler handler, HttpFrontSettings settings)
    : _impl(std::make_shared<Impl>(std::move(handler), std::move(settings))) {}

// Stop does not wait. Run works through a plain reference to the Impl, so the owner has to let Run
// return before destroying the front.
HttpFront::~HttpFront() { Stop(); }

platform::Result<int> HttpFront::Bind(const std::string& host, int port) {
  Impl& impl = *_impl;
  const HttpFrontSettings& s = impl.settings;
  if (s.tlsCertFile.empty() != s.tlsKeyFile.empty())
    return platform::Error{"TLS needs both a certificate (--tls-cert) and its key (--tls-key)"};
  // The certificate and key are loaded before the port is opened, so a bad file leaves nothing
  // listening. `tls` is set once both have loaded, and OnAccept picks the session type by it.
  if (!s.tlsCertFile.empty()) {
    auto context = std::make_unique<net::ssl::context>(net::ssl::context::tls_server);
    beast::error_code ec;
    context->set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                             net::ssl::context::no_sslv3 | net::ssl::context::no_tlsv1 |
                             net::ssl::context::no_tlsv1_1 | net::ssl::context::single_dh_use,
                         ec);
    context->use_certificate_chain_file(s.tlsCertFile, ec);
    if (ec) return platform::Error{platform::Cat("TLS certificate '", s.tlsCertFile, "' cannot be used: ", ec.message())};
    context->use_private_key_file(s.tlsKeyFile, net::ssl::context::pem, ec);
    if (ec) return platform::Error{platform::Cat("TLS key '", s.tlsKeyFile, "' cannot be used: ", ec.message())};
    impl.tls = std::move(context);
  }

  beast::error_code ec;
  net::ip::address address = net::ip::make_address(host, ec);
  if (ec) {
    // The host is no literal address, so it is looked up as a name, blocking, and the first
    // address found is used.
    tcp::resolver resolver(impl.ioc);
    auto found = resolver.resolve(host, std::to_string(port), ec);
    if (ec || found.empty()) return platform::Error{platform::Cat("cannot listen on ", host, ":", port, ": no such address")};
    address = found.begin()->endpoint().address();
  }
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  // Closes the half-open acceptor so that Run refuses to start on it. The separate error variable
  // keeps the close from overwriting the reason reported from `ec`.
  auto fail = [&](const char* what) {
    beast::error_code ignored;
    impl.acceptor.close(ignored);
    return platform::Error{platform::Cat("cannot listen on ", host, ":", port, ": ", what, ": ", ec.message())};
  };
  if (impl.acceptor.open(endpoint.protocol(), ec)) return fail("open");
  // Has to be set before bind to count; it lets a restarted server take its port while old
  // connections are still fading out.
  if (impl.acceptor.set_option(net::socket_base::reuse_address(true), ec)) return fail("options");
  if (impl.acceptor.bind(endpoint, ec)) return fail("bind");
  if (impl.acceptor.listen(net::socket_base::max_listen_connections, ec)) return fail("listen");
  // Asks the socket for the port, since with port 0 the system has chosen one.
  return static_cast<int>(impl.acceptor.local_endpoint().port());
}

bool HttpFront::Run() {
  Impl& impl = *_impl;
  // Stop may come before Run; the front then does not start at all, and that is no failure.
  if (impl.stopping) return true;
  if (!impl.acceptor.is_open()) {
    platform::Log::Error("http: Run before a successful Bind");
    return false;
  }
  impl.guard.emplace(net::make_work_guard(impl.ioc));
  impl.Accept();
  impl.running = true;
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread runs the loop too: with ioThreads = 4, three threads
  // are added.
  for (int i = 1; i < std::max(1, impl.settings.ioThreads); ++i) threads.emplace_back([&impl] { impl.ioc.run(); });
  impl.ioc.run();
  for (auto& t : threads) t.join();
  impl.running = false;
  return true;
}

void HttpFront::Stop() {
  bool expected = false;
  // The first call alone gets through, so BeginStop runs at most once. Stop can be called from any
  // thread and returns at once.
  if (!_impl->stopping.compare_exchange_strong(expected, true)) return;
  _impl->PostToFront([](Impl& impl) { impl.BeginStop(); });
}

// Turns false as soon as Stop is called, while Run may still be finishing requests.
bool HttpFront::IsRunning() const { return _impl->running && !_impl->stopping; }

HttpFrontStats HttpFront::Stats() const {
  HttpFrontStats s;
  {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    s.openConnections = _impl->open;
  }
  // These counters are read one by one without the lock, so under load they may stem from slightly
  // different moments.
  s.acceptedConnections = _impl->accepted;
  s.refusedConnections = _impl->refused;
  s.timedOut = _impl->timedOut;
  s.badRequests = _impl->badRequests;
  return s;
}

}  // namespace iq_server
