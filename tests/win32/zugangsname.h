#pragma once
// What a screen reader hears of a control, as it asks for it: its name, or its value.
#include <windows.h>
#include <oleacc.h>

#include <string>

namespace zauber::win32 {

inline std::wstring zugangsname(HWND h, HRESULT (STDMETHODCALLTYPE IAccessible::*was)(VARIANT, BSTR*) =
                                            &IAccessible::get_accName) {
  IAccessible* a = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(h, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&a))))
    return L"(kein Objekt)";
  VARIANT selbst;
  ::VariantInit(&selbst);
  selbst.vt = VT_I4;
  selbst.lVal = CHILDID_SELF;
  BSTR b = nullptr;
  (a->*was)(selbst, &b);
  std::wstring name = b ? b : L"";
  ::SysFreeString(b);
  a->Release();
  return name;
}

}  // namespace zauber::win32
