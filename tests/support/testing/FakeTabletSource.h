#pragma once

#include "cogo/TabletSource.h"

#include <map>

namespace qm::test {

// A tablet for tests: present unless told otherwise, with packets queued by serial number and set
// extents; counts its openings.
class FakeTabletSource final : public TabletSource {
public:
    bool IsPresent() const override { return present; }
    bool Open() override
    {
        if (!present)
            return false;
        open = true;
        ++openings;
        return true;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    bool TakePacket(unsigned serial, TabletPacket* packet) override
    {
        const auto found = packets.find(serial);
        if (found == packets.end())
            return false;
        *packet = found->second;
        packets.erase(found);
        return true;
    }
    int ExtentX() const override { return extentX; }
    int ExtentY() const override { return extentY; }
    TabletDescription Describe() const override { return description; }

    // Queues a packet; its serial number.
    unsigned Queue(std::uint32_t buttons, int x, int y)
    {
        packets[++lastSerial] = {buttons, x, y};
        return lastSerial;
    }

    bool present = true;
    bool open = false;
    int openings = 0;
    int extentX = 30000;
    int extentY = 20000;
    TabletDescription description{"fake puck", true, false, true, false, false};
    std::map<unsigned, TabletPacket> packets;
    unsigned lastSerial = 0;
};

}  // namespace qm::test
