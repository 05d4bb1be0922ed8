#pragma once

#include <cstddef>
#include <utility>

namespace qm {

// The calling thread and the program's few helper threads running the steps of one pass over a
// large model together, each member taking its share of the items. The helpers are started at the
// first pass that wants them and kept: between the steps of a pass they wait spinning, as one step
// follows another within microseconds, and then sleep until the next pass. One pass has the
// helpers at a time; a team made while another pass has them, or for a pass too small to gain by
// them, is the calling thread alone, which then runs every step itself.
class WorkerTeam {
public:
    // A team for a pass over `items` items: one member for each 16,384 or so, at most four.
    explicit WorkerTeam(std::size_t items);
    ~WorkerTeam();
    WorkerTeam(const WorkerTeam&) = delete;
    WorkerTeam& operator=(const WorkerTeam&) = delete;

    int Size() const { return m_size; }

    // Runs step(member) on every member, the calling thread as member 0, and returns when all have
    // finished. A step that throws on a helper ends the program, so steps must not throw.
    template <class Step>
    void Run(const Step& step)
    {
        RunStep(&step, [](const void* what, int member) { (*static_cast<const Step*>(what))(member); });
    }

    // The items [first, end) of `count` that a member takes: the members' shares are consecutive
    // and ascending by member.
    std::pair<std::size_t, std::size_t> Share(std::size_t count, int member) const
    {
        const auto members = static_cast<std::size_t>(m_size);
        const auto m = static_cast<std::size_t>(member);
        return {count * m / members, count * (m + 1) / members};
    }

    using Call = void (*)(const void* step, int member);

private:
    void RunStep(const void* step, Call call);

    bool m_hasHelpers = false;
    int m_size = 1;
};

}  // namespace qm
