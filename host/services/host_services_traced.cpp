// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/services/host_services_traced.h"

namespace host {

namespace {

// The static methods the host activity offers.
struct HostMethod {
  const char* name;
  // A JNI descriptor: "()V" takes nothing and returns nothing, "(Ljava/lang/String;)V" takes one
  // string.
  const char* signature;
};
constexpr HostMethod kHostMethods[] = {
    {"popup1", "()V"},                                  // the exit request
    {"ShareImageAndroidJNI", "(Ljava/lang/String;)V"},  // share a picture from the data folder
};

constexpr const char* kHomePlacement = "home";

}  // namespace

// Each host fills its own set from the table, so removeHostMethod changes this object alone.
TracedHostServices::TracedHostServices(eng::Trace& trace, std::string dataDir)
    : trace_(trace), dataDir_(std::move(dataDir)) {
  for (const HostMethod& m : kHostMethods) methods_.insert({m.name, m.signature});
}

// A name that is not in the set changes nothing.
void TracedHostServices::removeHostMethod(const std::string& method) {
  std::erase_if(methods_, [&](const auto& m) { return m.first == method; });
}

// All three must match: "popup1" with the signature "(I)V" counts as missing.
bool TracedHostServices::hasHostMethod(const std::string& className, const std::string& method,
                                       const std::string& signature) const {
  return className == game::kHostActivityClass && methods_.count({method, signature}) > 0;
}

void TracedHostServices::callHostMethod(const std::string& className, const std::string& method,
                                        const std::string& signature, const std::vector<std::string>& args) {
  // Looked up before tracing so the event can record the result; a missing method leaves a
  // `host_call` with `found` false and nothing else happens.
  bool found = hasHostMethod(className, method, signature);
  trace_.emit("host_call", {{"method", method}, {"signature", signature}, {"args", args}, {"found", found}});
  if (found) performHostMethod(method, args);
}

void TracedHostServices::openUrl(const std::string& url) {
  // Traced first, so the request is on record even when the subclass then refuses it.
  trace_.emit("open_url", {{"url", url}});
  performOpenUrl(url);
}

void TracedHostServices::adInit() { trace_.emit("ad", {{"call", "init"}}); }

// Replaces the listener before it. A banner received earlier is not reported to the new one, which
// has to ask adIsAvailable.
void TracedHostServices::adSetListener(AdReceived onReceived) {
  trace_.emit("ad", {{"call", "listener"}});
  listener_ = std::move(onReceived);
}

void TracedHostServices::adShow(const std::string& placement) {
  trace_.emit("ad", {{"call", "show"}, {"placement", placement}});
}

// False for every placement but "home", even while the banner is there.
bool TracedHostServices::adIsAvailable(const std::string& placement) {
  return placement == kHomePlacement && bannerAvailable_;
}

// The banner's placement is implied: there is one banner, the "home" one.
int TracedHostServices::adBannerHeight(const std::string&) { return bannerAvailable_ ? bannerHeight_ : 0; }

void TracedHostServices::rateInit() { trace_.emit("rate", {{"call", "init"}}); }

void TracedHostServices::rateShow(bool force) {
  trace_.emit("rate", {{"call", "show"}, {"force", force}});
  performRateShow();
}

// Both fields are set before the listener is called, so its queries already see the new banner.
// Each reception is reported, also when a banner was available before; a withdrawal resets the
// height to 0.
void TracedHostServices::setHomeBanner(bool available, int height) {
  bannerAvailable_ = available;
  bannerHeight_ = available ? height : 0;
  // Copied: the listener may register a new listener while it runs.
  if (available && listener_) {
    AdReceived listener = listener_;
    listener(kHomePlacement, true);
  }
}

}  // namespace host
