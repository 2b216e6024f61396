#include "player/thinker.h"

#include <utility>

struct Thinker::Job {
    std::atomic<int32_t> stop{0};       // polled by the body
    std::atomic<int32_t> cancelled{0};  // its reports are dropped
    uint64_t generation = 0;
};

Thinker::Thinker(Poster poster) : m_poster(std::move(poster)) {}

Thinker::~Thinker() {
    Stop();
}

void Thinker::Start(Kind kind, Body body, ThreadPriority priority) {
    Stop();
    auto job = std::make_shared<Job>();
    job->generation = ++m_generation;
    m_job = job;
    m_kind = kind;
    // The report checks, on the owner's thread, that its job is still the one in charge: the
    // generation changes with every Start and Stop, both of which run there too.
    Report report = [this, job](std::function<void()> call) {
        if (!m_poster) {
            // On the job's own thread: only the job's flag may be read here.
            if (job->cancelled.load(std::memory_order_relaxed) == 0) call();
            return;
        }
        m_poster([this, job, call = std::move(call)] {
            if (job->generation == m_generation && job->cancelled.load(std::memory_order_relaxed) == 0)
                call();
        });
    };
    m_thread.Start([job, body = std::move(body), report = std::move(report)] { body(job->stop, report); },
                   priority);
}

void Thinker::Hurry() {
    if (m_job) m_job->stop.store(1, std::memory_order_relaxed);
}

void Thinker::Stop() {
    if (m_job) {
        m_job->cancelled.store(1, std::memory_order_relaxed);
        m_job->stop.store(1, std::memory_order_relaxed);
    }
    if (m_thread.Started()) {
        // A job at idle priority gets no time beside a busy core, and the owner waits for it
        // to see its stop: it ends at normal priority.
        m_thread.SetPriority(ThreadPriority::NORMAL);
        m_thread.Wait();
    }
    m_job.reset();
    m_kind = Kind::NONE;
    ++m_generation;
}

void Thinker::Done() {
    m_kind = Kind::NONE;
}

void Thinker::SetPriority(ThreadPriority priority) {
    if (m_thread.Started()) m_thread.SetPriority(priority);
}
