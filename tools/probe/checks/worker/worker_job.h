// A job object that ends every process in it when the probe's last handle to it closes:
// when the probe ends in any way (its console closed, the Task Manager, a crash), Windows
// closes its handles and the worker, with whatever the client started, ends with it.
#ifndef TOOLS_PROBE_CHECKS_WORKER_WORKER_JOB_H
#define TOOLS_PROBE_CHECKS_WORKER_WORKER_JOB_H

namespace probe {

class WorkerJob {
 public:
  WorkerJob() = default;
  ~WorkerJob();
  WorkerJob(const WorkerJob&) = delete;
  WorkerJob& operator=(const WorkerJob&) = delete;

  // Makes the job (once) and puts process in it: a process created suspended, so that it
  // runs no code outside the job. False when Windows refused either step.
  bool Hold(void* process);

 private:
  void* job_ = nullptr;
};

}  // namespace probe

#endif
