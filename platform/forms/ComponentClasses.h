/// @class appbar::forms::TComponentClasses
/// TComponentClasses: the classes a layout may create, by class name. The
/// program builds one and hands it to the layout reader, e.g.
/// @code
///   TComponentClasses classes;
///   classes.Register<TAppBar>("TAppBar");
/// @endcode
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Component.h"

namespace appbar::forms {

class TComponentClasses {
 public:
  /// Registers a factory under a class name; EFilerError for a name that is no identifier or a null factory.
  /// A second registration of a name with another factory is refused (EFilerError).
  void Register(std::string_view className, TComponentFactory factory);
  /// Registers T, made by ConstructComponent<T>.
  template <class T>
  void Register(std::string_view className) {
    Register(className, &ConstructComponent<T>);
  }

  /// The factory registered under className (ignoring case), or nullptr.
  TComponentFactory Find(std::string_view className) const noexcept;

 private:
  struct Entry {
    std::string ClassName;
    TComponentFactory Factory;
  };
  std::vector<Entry> FEntries;
};

}  // namespace appbar::forms
