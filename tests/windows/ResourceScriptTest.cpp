// Linked with the program's resource script: reads the icon group, the
// version block and the manifest back from this executable, or from the
// executable named by BRENK_RESOURCE_MODULE (the program itself, as shipped).

#include "BrenkVersion.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

#pragma pack(push, 2)
struct GroupIconHeader
{
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry
{
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};
#pragma pack(pop)

const WORD usEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

std::wstring modulePath()
{
    wchar_t path[MAX_PATH];
    if (GetEnvironmentVariableW(L"BRENK_RESOURCE_MODULE", path, MAX_PATH) == 0)
        GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Null for this executable. A named one that cannot be loaded ends the run:
// falling back to this executable's own resources would hide it.
HMODULE module()
{
    static const HMODULE loaded = [] {
        if (GetEnvironmentVariableW(L"BRENK_RESOURCE_MODULE", nullptr, 0) == 0)
            return HMODULE{};
        const auto handle = LoadLibraryExW(modulePath().c_str(), nullptr,
                                           LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (!handle) {
            std::fprintf(stderr, "cannot load %ls\n", modulePath().c_str());
            std::exit(1);
        }
        return handle;
    }();
    return loaded;
}

std::string loadResource(LPCSTR type, LPCSTR name, WORD language = usEnglish)
{
    const auto found = FindResourceExA(module(), type, name, language);
    if (!found)
        return {};
    const auto loaded = LoadResource(module(), found);
    return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found));
}

uint32_t bigEndian32(const std::string& bytes, size_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}

struct ImageSize
{
    long width;
    long height;
    bool png;
    int bitCount;
};

ImageSize imageSize(const std::string& image)
{
    if (image.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        // Colour type 6 is RGBA: four channels of the stated depth.
        const int bitsPerPixel = image[25] == 6 ? image[24] * 4 : 0;
        return {long(bigEndian32(image, 16)), long(bigEndian32(image, 20)), true, bitsPerPixel};
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, image.data(), sizeof header);
    // The height of an icon bitmap counts the mask below the colour image.
    return {header.biWidth, header.biHeight / 2, false, header.biBitCount};
}

TEST(ResourceScriptTest, IconGroupHoldsTheSixProductSizes)
{
    const auto group = loadResource(RT_GROUP_ICON, "IDI_ICON1");
    ASSERT_GE(group.size(), sizeof(GroupIconHeader));
    GroupIconHeader header;
    std::memcpy(&header, group.data(), sizeof header);
    ASSERT_EQ(header.count, 6);
    ASSERT_EQ(group.size(), sizeof header + header.count * sizeof(GroupIconEntry));

    std::set<long> widths;
    for (int i = 0; i < header.count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
        const auto image = loadResource(RT_ICON, MAKEINTRESOURCEA(entry.id));
        ASSERT_EQ(image.size(), entry.bytesInRes) << "icon " << entry.id;
        const auto size = imageSize(image);
        EXPECT_EQ(size.width, size.height);
        // The directory holds 0 for every size from 256 up.
        EXPECT_EQ(entry.width, size.width >= 256 ? 0 : size.width);
        EXPECT_EQ(entry.bitCount, 32);
        EXPECT_EQ(size.png, size.width >= 256) << size.width;
        EXPECT_EQ(size.bitCount, 32) << size.width;
        widths.insert(size.width);
    }
    EXPECT_EQ(widths, (std::set<long>{16, 32, 64, 128, 256, 512}));
}

TEST(ResourceScriptTest, VersionBlockNamesTheProgram)
{
    const auto path = modulePath();
    DWORD ignored = 0;
    const auto size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, &block[0]));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const DWORD high = DWORD(BRENK_VERSION_MAJOR) << 16 | BRENK_VERSION_MINOR;
    const DWORD low = DWORD(BRENK_VERSION_PATCH) << 16;
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);

    const struct
    {
        const wchar_t* key;
        const wchar_t* value;
    } strings[] = {
        {L"FileVersion", L"" BRENK_VERSION ".0"},
        {L"OriginalFilename", L"brenk_discover.exe"},
        {L"ProductName", L"Brenk Discover"},
        {L"ProductVersion", L"" BRENK_VERSION ".0"},
        {L"CompanyName", L"Brenk"},
        {L"FileDescription", L"Brenk Discover: finds Brenk network devices"},
        {L"LegalCopyright", L""},
    };
    for (const auto& expected : strings) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + expected.key;
        wchar_t* value = nullptr;
        length = 0;
        EXPECT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << std::string(query.begin(), query.end());
        EXPECT_EQ(std::wstring(value ? value : L"<missing>"), expected.value)
            << std::string(query.begin(), query.end());
    }
}

TEST(ResourceScriptTest, ManifestRunsAsInvokerOnVistaToTen)
{
    const auto manifest = loadResource(RT_MANIFEST, MAKEINTRESOURCEA(1));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("requireAdministrator"), std::string::npos);

    const char* supported[] = {
        "{e2011457-1546-43c5-a5fe-008deee3d3f0}", // Vista
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // 10
    };
    for (const char* id : supported)
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + id + "\""), std::string::npos) << id;
    size_t entries = 0;
    for (auto at = manifest.find("<supportedOS"); at != std::string::npos; at = manifest.find("<supportedOS", at + 1))
        ++entries;
    EXPECT_EQ(entries, 5u);
}

// Windows scales the windows of a program that is not aware of the display's
// scaling as a blurred bitmap; the manifest makes the program aware of each
// monitor's scaling before its first instruction runs. (Wine reports every
// program as aware, so only the manifest itself can be checked here.)
TEST(ResourceScriptTest, ManifestMakesTheProgramAwareOfEachMonitorsScaling)
{
    const auto manifest = loadResource(RT_MANIFEST, MAKEINTRESOURCEA(1));
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find(">PerMonitor</dpiAwareness>"), std::string::npos) << manifest;
}

} // namespace
