#include "AddressTableCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

AddressTableCache* cache = nullptr;
int reads = 0;
std::atomic<bool> notified{false};

std::string dotted(uint32_t address)
{
    return std::to_string(address);
}

// Reports a change from another thread while the table is being read, and
// gives that thread time to get through unless the cache holds it back.
bool readWhileChanging(std::vector<LocalNetwork>* networks, unsigned long*)
{
    ++reads;
    if (reads == 1) {
        std::thread([] {
            cache->markChanged();
            notified = true;
        }).detach();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (!notified && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    networks->push_back({static_cast<uint32_t>(reads), 0});
    return true;
}

} // namespace

// A change reported while the table is read is not lost: the next call
// reads the table again.
TEST(AddressTableCacheTest, ChangeReportedDuringAReadIsNotLost)
{
    AddressTableCache table;
    cache = &table;
    testing::internal::CaptureStdout();
    auto first = [&] { return table.list(readWhileChanging, dotted).at(0).address; };
    EXPECT_EQ(first(), 1u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!notified && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(notified);
    EXPECT_EQ(first(), 2u);
    EXPECT_EQ(first(), 2u);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(reads, 2);
}
