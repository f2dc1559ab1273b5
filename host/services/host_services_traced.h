// SPDX-License-Identifier: GPL-3.0-or-later
// TracedHostServices: what the desktop program and the headless runner share of the host side.
// Every call the game makes is written to the trace (`host_call`, `open_url`, `ad`, `rate`);
// host methods are looked up in the host's table by class, name and signature, and a missing
// one is skipped. The ad plug-in holds the state of the "home" banner; the subclasses decide
// what really happens and what time it is.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/trace.h"
#include "game/app/host_services.h"

namespace host {

class TracedHostServices : public game::HostServices {
 public:
  TracedHostServices(eng::Trace& trace, std::string dataDir);

  void callHostMethod(const std::string& className, const std::string& method, const std::string& signature,
                      const std::vector<std::string>& args) override;
  void openUrl(const std::string& url) override;
  void adInit() override;
  void adSetListener(AdReceived onReceived) override;
  void adShow(const std::string& placement) override;
  bool adIsAvailable(const std::string& placement) override;
  int adBannerHeight(const std::string& placement) override;
  void rateInit() override;
  void rateShow(bool force) override;
  void openGrownupsPage() override {
    if (grownupsPage_) grownupsPage_();
  }
  // What opens the grown-ups' page (the host's overlay).
  void setGrownupsPage(std::function<void()> open) { grownupsPage_ = std::move(open); }
  std::string dataDir() const override { return dataDir_; }

  // The host lacks `method` from now on (whatever its signature).
  void removeHostMethod(const std::string& method);
  bool hasHostMethod(const std::string& className, const std::string& method, const std::string& signature) const;

 protected:
  // Called after tracing, for the subclass to act (the desktop says what it would do).
  virtual void performHostMethod(const std::string& method, const std::vector<std::string>& args) {}
  virtual void performOpenUrl(const std::string& url) {}
  virtual void performRateShow() {}

  // The "home" banner has been received (available, `height` device pixels) or withdrawn.
  // A reception is reported to the listener; a withdrawal shows only in the queries.
  void setHomeBanner(bool available, int height);

  eng::Trace& trace_;

 private:
  std::string dataDir_;
  std::set<std::pair<std::string, std::string>> methods_;  // (name, signature)
  AdReceived listener_;
  std::function<void()> grownupsPage_;
  bool bannerAvailable_ = false;
  int bannerHeight_ = 0;
};

}  // namespace host
