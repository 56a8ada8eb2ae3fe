#include "tools/probe/checks/worker/worker_job.h"

#include <windows.h>

namespace probe {

WorkerJob::~WorkerJob() {
  // Closing the last handle ends what is still in the job.
  if (job_ != nullptr) CloseHandle(job_);
}

bool WorkerJob::Hold(void* process) {
  if (job_ == nullptr) {
    // Not inheritable: a worker holding a handle to its own job would keep it open.
    job_ = CreateJobObjectW(nullptr, nullptr);
    if (job_ == nullptr) return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits)) {
      CloseHandle(job_);
      job_ = nullptr;
      return false;
    }
  }
  return AssignProcessToJobObject(job_, process) != 0;
}

}  // namespace probe
