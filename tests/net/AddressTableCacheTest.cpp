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
bool readWhileChanging(std::vector<uint32_t>* addresses, unsigned long*)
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
    addresses->push_back(static_cast<uint32_t>(reads));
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
    EXPECT_EQ(table.list(readWhileChanging, dotted), std::vector<uint32_t>{1});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!notified && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(notified);
    EXPECT_EQ(table.list(readWhileChanging, dotted), std::vector<uint32_t>{2});
    EXPECT_EQ(table.list(readWhileChanging, dotted), std::vector<uint32_t>{2});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(reads, 2);
}
