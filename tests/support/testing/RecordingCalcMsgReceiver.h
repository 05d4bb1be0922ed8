#pragma once

#include "document/CalcMsg.h"
#include "jobdb/StringFolder.h"

#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace qm::test {

// A plan view as a calculation dialog sees it: it keeps every "CalcMsg" it is sent, copying what
// the request points to (the sender frees it after the call).
class RecordingCalcMsgReceiver final : public CalcMsgReceiver {
public:
    struct Request {
        int opcode = 0;
        std::vector<int> points;                    // opcode 1: the list up to its end marker
        std::vector<ArcPointPair> arcPairs;         // opcode 24: the pairs up to the end marker
        const CoordMsgReceiver* closing = nullptr;  // opcode 2
        CalcMsgPayload figure;                      // a figure's record (rays, circles, lines, arcs)
    };

    int OnCalcMsg(int opcode, const CalcMsgPayload& payload) override
    {
        Request request;
        request.opcode = opcode;
        if (const auto* numbers = std::get_if<std::span<const int>>(&payload))
            request.points.assign(numbers->begin(), numbers->end());
        else if (const auto* pairs = std::get_if<std::span<const ArcPointPair>>(&payload))
            request.arcPairs.assign(pairs->begin(), pairs->end());
        else if (const auto* folder = std::get_if<CStringFolder*>(&payload);
                 folder != nullptr && opcode == calc_msg::kAddFolder)
            folders.emplace_back(*folder);
        else if (const auto* closing = std::get_if<const CoordMsgReceiver*>(&payload))
            request.closing = *closing;
        else if (std::holds_alternative<CalcRay>(payload) ||
                 std::holds_alternative<CalcTwoCircles>(payload) ||
                 std::holds_alternative<CalcRayAndCircle>(payload) ||
                 std::holds_alternative<CalcLine>(payload) || std::holds_alternative<CalcCircle>(payload) ||
                 std::holds_alternative<CalcArc>(payload))
            request.figure = payload;
        requests.push_back(request);
        return 1;
    }

    std::vector<int> Opcodes() const
    {
        std::vector<int> opcodes;
        for (const Request& request : requests)
            opcodes.push_back(request.opcode);
        return opcodes;
    }

    // The point lists of the "points stored" requests, in order.
    std::vector<std::vector<int>> StoredPointLists() const
    {
        std::vector<std::vector<int>> lists;
        for (const Request& request : requests)
            if (request.opcode == calc_msg::kPointsStored)
                lists.push_back(request.points);
        return lists;
    }

    std::vector<Request> requests;
    // The new folders handed over (opcode 7), which the view takes.
    std::vector<std::unique_ptr<CStringFolder>> folders;
};

}  // namespace qm::test
