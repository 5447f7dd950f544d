#include "PathNamingWindows.h"

#include "WideText.h"

#include <windows.h>

namespace {

// A call that writes a path into a buffer and, when the buffer is too short,
// returns the size it needs; 0 on failure.
template <typename Call>
std::wstring pathFrom(Call call)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(&path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

std::string expanded(const std::string& path)
{
    const auto wide = wideText(path);
    // The count includes the closing NUL.
    const auto result = pathFrom([&](wchar_t* buffer, DWORD size) {
        const DWORD needed = ExpandEnvironmentStringsW(wide.c_str(), buffer, size);
        return needed == 0 ? 0 : needed <= size ? needed - 1 : needed;
    });
    return result.empty() ? path : utf8Text(result);
}

std::vector<std::string> forms(const std::string& path)
{
    const auto wide = wideText(path);
    std::vector<std::string> names;
    for (const auto& name : {pathFrom([&](wchar_t* buffer, DWORD size) {
                                 return GetLongPathNameW(wide.c_str(), buffer, size);
                             }),
                             pathFrom([&](wchar_t* buffer, DWORD size) {
                                 return GetShortPathNameW(wide.c_str(), buffer, size);
                             })}) {
        if (!name.empty())
            names.push_back(utf8Text(name));
    }
    return names;
}

bool same(const std::string& a, const std::string& b)
{
    const auto wideA = wideText(a);
    const auto wideB = wideText(b);
    return CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

PathNaming windowsPathNaming()
{
    PathNaming naming;
    naming.expand = expanded;
    naming.forms = forms;
    naming.same = same;
    return naming;
}
