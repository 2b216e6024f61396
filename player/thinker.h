// The owner of the thinking that the window does beside the game: the tournament player's moves
// and decisions, its pondering, the hint and the threat finder. It runs one job at a time on a
// thread of its own; each job has its own stop flag, and what a job reports reaches the owner's
// thread through a poster, never by the owner polling a flag. A report of a job that has since
// been stopped or replaced is dropped on arrival, so a result is never applied to a game that
// moved on.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/thread.h"

class Thinker {
public:
    // Hands a call to the owner's thread; the window queues it in its event loop. Without one,
    // reports run on the job's own thread (for code that waits for the job itself).
    using Poster = std::function<void(std::function<void()>)>;
    // What the job runs: `stop` turns non-zero when the job is to end; `report` sends a call to
    // the owner's thread, which runs it only while this job is still the current one.
    using Report = std::function<void(std::function<void()>)>;
    using Body = std::function<void(const std::atomic<int32_t>& stop, const Report& report)>;

    enum class Kind { NONE, MOVE, DECISION, PONDER, HINT, ANALYSIS, REVIEW, THREATS };

    explicit Thinker(Poster poster = {});
    ~Thinker();  // stops the job
    Thinker(const Thinker&) = delete;
    Thinker& operator=(const Thinker&) = delete;

    // Stops the running job, if any, then starts this one. Owner's thread only.
    void Start(Kind kind, Body body, ThreadPriority priority = ThreadPriority::NORMAL);
    // Asks the job to stop and waits for its thread; its reports still on their way are dropped.
    // Owner's thread only.
    void Stop();
    // Asks the job to stop now but keeps its reports: a think past its time gives the best it has.
    void Hurry();
    // The kind of the job whose reports are still taken: NONE once it has been stopped or has
    // said it is done (Done below).
    Kind Current() const { return m_kind; }
    bool Busy() const { return m_kind != Kind::NONE; }
    // Marks the current job as finished from the owner's thread (in its last report), so that
    // Busy() turns false at once; its thread is waited for at the next Start or Stop.
    void Done();
    // Raises or lowers the running job's priority (pondering that the human's move now waits for).
    void SetPriority(ThreadPriority priority);

private:
    struct Job;

    Poster m_poster;
    std::shared_ptr<Job> m_job;  // the current job; its thread may still run after Done()
    Thread m_thread;
    Kind m_kind = Kind::NONE;
    uint64_t m_generation = 0;  // owner's thread only
};
