// Where the program's libraries come from, and its version read without the version library.
#include "kit/win32/win32.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using kit::win32::Narrow;
using kit::win32::Widen;

std::wstring ModulePath(HMODULE m) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(m, path, MAX_PATH);
    return path;
}

std::wstring Lower(std::wstring s) {
    CharLowerW(s.data());
    return s;
}

std::wstring SystemFolder() {
    wchar_t dir[MAX_PATH] = {};
    GetSystemDirectoryW(dir, MAX_PATH);
    return Lower(dir);
}

// The test program carries Quindle.exe's resources: its own version block, read both ways.
TEST(Libraries, TheVersionIsReadAsTheVersionLibraryReadsIt) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe, &handle);
    ASSERT_GT(size, 0u);
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(exe, 0, size, block.data()));
    const char* keys[] = {"CompanyName",      "FileDescription", "FileVersion",    "InternalName",
                          "OriginalFilename", "ProductName",     "ProductVersion", "NoSuchKey"};
    for (const char* lang : {"040704E4", "040904E4"})
        for (const char* key : keys) {
            const std::string path = std::string("\\StringFileInfo\\") + lang + "\\" + key;
            void* value = nullptr;
            UINT len = 0;
            std::optional<std::string> system;
            if (VerQueryValueW(block.data(), Widen(path).c_str(), &value, &len) && value) {
                std::wstring text(static_cast<const wchar_t*>(value), len);
                while (!text.empty() && text.back() == L'\0') text.pop_back();
                system = Narrow(text);
            }
            EXPECT_EQ(kit::win32::ModuleVersionString(nullptr, path), system) << path;
        }
    EXPECT_EQ(kit::win32::ModuleVersionString(nullptr, "\\StringFileInfo\\040704E4\\FileDescription"),
              "Velmora Quindle – Datum im Infobereich");
}

// planted.dll lies beside this test program, as a planted library would beside Quindle.exe.
TEST(Libraries, NothingIsLoadedFromTheProgramsFolder) {
    const wchar_t* planted = L"planted.dll";
    // The standard search finds it there: what the restriction has to prevent.
    HMODULE found = LoadLibraryExW(planted, nullptr, 0);
    ASSERT_NE(found, nullptr) << "planted.dll is missing beside the test program";
    FreeLibrary(found);
    DeleteFileW(L"C:\\planted-planted.dll.txt");
    EXPECT_EQ(kit::win32::LoadSystemLibrary(planted), nullptr);
    EXPECT_EQ(kit::win32::LoadSystemLibraryByPath(planted), nullptr);
    kit::win32::RestrictLibrarySearch();
    EXPECT_EQ(LoadLibraryW(planted), nullptr) << "the process's own searches leave the folder out too";
    EXPECT_EQ(GetFileAttributesW(L"C:\\planted-planted.dll.txt"), INVALID_FILE_ATTRIBUTES);
    // The libraries the program loads when it needs them come from the system folder.
    for (const wchar_t* name :
         {L"winhttp.dll", L"uxtheme.dll", L"wtsapi32.dll", L"hhctrl.ocx", L"dwmapi.dll"}) {
        HMODULE m = kit::win32::LoadSystemLibrary(name);
        ASSERT_NE(m, nullptr) << Narrow(name);
        EXPECT_EQ(Lower(ModulePath(m)), SystemFolder() + L"\\" + Lower(name));
        HMODULE byPath = kit::win32::LoadSystemLibraryByPath(name);
        EXPECT_EQ(byPath, m) << Narrow(name) << ": the way without search flags finds the same";
    }
}

// The manifest binds the common controls of version 6: found through the activation context by
// both ways, not the system folder's older ones.
TEST(Libraries, TheCommonControlsComeAsTheManifestBindsThem) {
    HMODULE byFlags = kit::win32::LoadSystemLibrary(L"comctl32.dll");
    HMODULE byPath = kit::win32::LoadSystemLibraryByPath(L"comctl32.dll");
    ASSERT_NE(byFlags, nullptr);
    EXPECT_EQ(byPath, byFlags) << Narrow(ModulePath(byPath)) << " / " << Narrow(ModulePath(byFlags));
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof(data);
    ASSERT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         L"comctl32.dll", &data))
        << "the test program's manifest asks for version 6";
    EXPECT_NE(Lower(ModulePath(byFlags)), SystemFolder() + L"\\comctl32.dll") << Narrow(ModulePath(byFlags));
}

} // namespace
