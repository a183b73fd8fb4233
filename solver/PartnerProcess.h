#pragma once

#include <cstddef>
#include <functional>

#include <sys/types.h>

// One copy of this process (fork) that works beside it and talks with it through a socket pair.
//
// An analysis whose passes follow one another can have a partner run one kind of pass in its own
// copy of the model while this process runs the other. The partner never shows anything: when it
// meets a failure that would ask the user, or anything thrown reaches it, it simply ends; this
// process then sees its pipe close and does the work itself, meeting the same failure with the
// user's own prompter. The partner ends too when this process closes its side or dies.
namespace Solve {

class PartnerProcess {
 public:
  PartnerProcess() = default;
  PartnerProcess(const PartnerProcess&) = delete;
  PartnerProcess& operator=(const PartnerProcess&) = delete;
  ~PartnerProcess() { End(); }

  // Starts the partner running `body`, which talks through Send and Receive of its own copy of
  // this object; False (and nothing started) when no partner can be started.
  bool Start(const std::function<void(PartnerProcess&)>& body);
  bool Running() const { return pid_ > 0; }

  // Either side: the whole of `size` bytes, or False when the other side is gone.
  bool Send(const void* data, std::size_t size);
  // The partner's side: waits for the whole of `size` bytes; False when this process is gone.
  bool Receive(void* data, std::size_t size);
  // This process's side: waits for the whole of `size` bytes, calling `keepWaiting` between short
  // waits; False when the partner ended or `keepWaiting` answered False.
  bool Receive(void* data, std::size_t size, const std::function<bool()>& keepWaiting);

  // Ends the partner, if it still runs, and reaps it.
  void End();

 private:
  pid_t pid_ = -1;
  int fd_ = -1;  // this side's end of the pair
};

}  // namespace Solve
