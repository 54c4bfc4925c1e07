#pragma once
// Forms built from tables. A row per control gives its kind, name, parent, rectangle and caption,
// the form member it fills and the handlers it binds:
//
//   BuildForm(*this, {
//       Row(&TForm1::dateheure, "dateheure", "", {0, 0, 727, 36}),
//       Row(&TForm1::jour, "jour", "dateheure", {112, 7, 42, 22}).On(&TForm1::jourChange),
//       Row<TLabel>("Label7", "TabSheet3", {8, 268, 60, 16}, "Soleil"),
//       Row(kComboList, &TForm13::lat_d, "lat_d", "", {274, 58, 40, 22}),
//   });
//
// The kind follows from the member's type unless a row names it; a row whose member does not
// hold its kind, or whose handler does not fit its event, does not compile. The form owns every
// control and each keeps its name, so the language files and the tests find them by name.
#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "winui/bars.h"
#include "winui/button.h"
#include "winui/check_box.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/list_box.h"
#include "winui/page_control.h"
#include "winui/panel.h"
#include "winui/speed_button.h"
#include "winui/spin_edit.h"
#include "winui/status_bar.h"
#include "winui/string_grid.h"

namespace winui {

struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A control class the builder can create: owned by a component, placed in a container.
template <class T>
concept BuildableControl =
    std::derived_from<T, TControl> && std::constructible_from<T, TComponent*>;

// A kind of control: its class, what is set on each new one before it is placed, and how it
// goes into its container (by default: the container becomes its parent, the row's rectangle its
// bounds).
template <BuildableControl T>
struct TKind {
  void (*Setup)(T&) = nullptr;
  void (*Place)(T&, TWinControl& container, const TBounds& bounds) = nullptr;
};

// A tab sheet's container is its page control; its rectangle is the page control's.
void PlaceTabSheet(TTabSheet& sheet, TWinControl& container, const TBounds& bounds);

// The kind a member's type stands for. A new control class needs no entry unless it is set up
// or placed in its own way.
template <BuildableControl T>
inline constexpr TKind<T> kKindOf{};
template <>
inline constexpr TKind<TTabSheet> kKindOf<TTabSheet>{nullptr, &PlaceTabSheet};

// Variants of a class that differ only by their set-up, named in rows.
inline constexpr TKind<TComboBox> kComboList{[](TComboBox& c) { c.SetStyle(csDropDownList); }};

// The event a row's handler binds when the row names none (the one a designer's double click
// gives). A class without an entry binds only named events.
template <class T>
inline constexpr TNotifyEvent T::*kDefaultEvent = nullptr;
template <>
inline constexpr TNotifyEvent TLabel::*kDefaultEvent<TLabel> = &TLabel::OnClick;
template <>
inline constexpr TNotifyEvent TImage::*kDefaultEvent<TImage> = &TImage::OnClick;
template <>
inline constexpr TNotifyEvent TPanel::*kDefaultEvent<TPanel> = &TPanel::OnClick;
template <>
inline constexpr TNotifyEvent TButton::*kDefaultEvent<TButton> = &TButton::OnClick;
template <>
inline constexpr TNotifyEvent TBitBtn::*kDefaultEvent<TBitBtn> = &TBitBtn::OnClick;
template <>
inline constexpr TNotifyEvent TSpeedButton::*kDefaultEvent<TSpeedButton> = &TSpeedButton::OnClick;
template <>
inline constexpr TNotifyEvent TCheckBox::*kDefaultEvent<TCheckBox> = &TCheckBox::OnClick;
template <>
inline constexpr TNotifyEvent TRadioButton::*kDefaultEvent<TRadioButton> = &TRadioButton::OnClick;
template <>
inline constexpr TNotifyEvent TEdit::*kDefaultEvent<TEdit> = &TEdit::OnChange;
template <>
inline constexpr TNotifyEvent TMemo::*kDefaultEvent<TMemo> = &TMemo::OnChange;
template <>
inline constexpr TNotifyEvent TSpinEdit::*kDefaultEvent<TSpinEdit> = &TSpinEdit::OnChange;
template <>
inline constexpr TNotifyEvent TComboBox::*kDefaultEvent<TComboBox> = &TComboBox::OnChange;
template <>
inline constexpr TNotifyEvent TPageControl::*kDefaultEvent<TPageControl> = &TPageControl::OnChange;
template <>
inline constexpr TNotifyEvent TTrackBar::*kDefaultEvent<TTrackBar> = &TTrackBar::OnChange;
template <>
inline constexpr TNotifyEvent TScrollBar::*kDefaultEvent<TScrollBar> = &TScrollBar::OnChange;
template <>
inline constexpr TNotifyEvent TPaintBox::*kDefaultEvent<TPaintBox> = &TPaintBox::OnPaint;

// A row handed to BuildForm for forms of class Form, its control type no longer visible.
template <class Form>
class TFormRow;

// A row as written: Form is the class whose members and handlers it names (void while it names
// none), T the class of its control.
template <class Form, BuildableControl T>
class TRow {
 public:
  TRow(const TKind<T>& kind, std::string name, std::string parent, TBounds bounds,
       std::string caption)
      : kind_(kind),
        name_(std::move(name)),
        parent_(std::move(parent)),
        caption_(std::move(caption)),
        bounds_(bounds) {}

  // Binds the handler to the control's default event.
  template <class H>
  auto On(void (H::*handler)(TObject*)) && {
    static_assert(kDefaultEvent<T> != nullptr,
                  "this kind of control has no default event: name the event");
    return std::move(*this).On(kDefaultEvent<T>, handler);
  }

  // Binds the handler to one event of the control; the handler's parameters must be the event's.
  template <class H, class E, class... Args>
  requires std::derived_from<T, E>
  auto On(std::function<void(Args...)> E::*event, void (H::*handler)(Args...)) && {
    TRow<Joined<H>, T> row = std::move(*this).template As<Joined<H>>();
    row.handlers_.push_back([event, handler](TComponent& form, T& control) {
      auto* f = static_cast<Joined<H>*>(&form);
      control.*event = [f, handler](Args... args) { (f->*handler)(std::forward<Args>(args)...); };
    });
    return row;
  }

  // Code run on the new control after it is placed and captioned (options of this one row).
  TRow Set(std::function<void(T&)> options) && {
    options_.push_back(std::move(options));
    return std::move(*this);
  }

  // The member the control fills.
  template <class F>
  auto Fills(T* F::*member) && {
    TRow<Joined<F>, T> row = std::move(*this).template As<Joined<F>>();
    row.binds_.push_back([member](TComponent& form, T& control) {
      static_cast<Joined<F>&>(form).*member = &control;
    });
    return row;
  }

 private:
  template <class, BuildableControl>
  friend class TRow;
  template <class>
  friend class TFormRow;

  // The form class of a row that also names members or handlers of H.
  template <class H>
  using Joined = std::conditional_t<std::is_void_v<Form> || std::is_base_of_v<Form, H>, H, Form>;

  template <class F>
  TRow<F, T> As() && {
    static_assert(std::is_void_v<Form> || std::is_base_of_v<Form, F> || std::is_base_of_v<F, Form>,
                  "a row names members of two unrelated forms");
    TRow<F, T> row(kind_, std::move(name_), std::move(parent_), bounds_, std::move(caption_));
    row.options_ = std::move(options_);
    row.binds_ = std::move(binds_);
    row.handlers_ = std::move(handlers_);
    return row;
  }

  TKind<T> kind_;
  std::string name_, parent_, caption_;
  TBounds bounds_;
  std::vector<std::function<void(T&)>> options_;
  // Run with the form being built (of class Form or derived from it): the member filled as the
  // control is made, the handlers once every row is built (so that no handler runs on a form
  // half made).
  std::vector<std::function<void(TComponent&, T&)>> binds_, handlers_;
};

// Creates a control of the row's kind owned by `form`, named and placed as the row says; throws
// core::Error naming the row when the name is taken or the container is missing. `make` creates,
// places and binds the control once its container is known.
TControl* BuildRow(TCustomForm& form, const std::string& name, const std::string& parent,
                   const std::function<TControl*(TCustomForm&, TWinControl&)>& make);

template <class Form>
class TFormRow {
 public:
  template <class F, BuildableControl T>
  requires(std::is_void_v<F> || std::is_base_of_v<F, Form>)
      TFormRow(TRow<F, T> row)  // NOLINT: rows are written as TRow and listed as TFormRow
      : name_(row.name_), parent_(row.parent_) {
    make_ = [kind = row.kind_, name = row.name_, bounds = row.bounds_, caption = row.caption_,
             options = std::move(row.options_)](TCustomForm& form,
                                                TWinControl& container) -> TControl* {
      T* control = new T(&form);
      control->SetName(name);
      if (kind.Setup) kind.Setup(*control);
      if (kind.Place) {
        kind.Place(*control, container, bounds);
      } else {
        control->SetParent(&container);
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
      }
      if (!caption.empty()) control->SetCaption(caption);
      for (const auto& o : options) o(*control);
      return control;
    };
    fill_ = [binds = std::move(row.binds_)](TComponent& form, TControl& control) {
      for (const auto& bind : binds) bind(form, static_cast<T&>(control));
    };
    bind_ = [handlers = std::move(row.handlers_)](TComponent& form, TControl& control) {
      for (const auto& bind : handlers) bind(form, static_cast<T&>(control));
    };
  }

  // Creates, places and sets up the control and fills its member.
  TControl* Create(Form& form) const {
    TControl* control = BuildRow(form, name_, parent_, make_);
    fill_(form, *control);
    return control;
  }
  // Binds the row's handlers to the control Create made.
  void Bind(Form& form, TControl& control) const { bind_(form, control); }

 private:
  std::string name_, parent_;
  std::function<TControl*(TCustomForm&, TWinControl&)> make_;
  std::function<void(TComponent&, TControl&)> fill_, bind_;
};

// A row of the kind of its member. `parent` names a container of the form ("": the form).
template <class F, BuildableControl T>
TRow<F, T> Row(T* F::*member, std::string name, std::string parent, TBounds bounds,
               std::string caption = {}) {
  return TRow<void, T>(kKindOf<T>, std::move(name), std::move(parent), bounds, std::move(caption))
      .Fills(member);
}

// A row of a named kind filling a member of that kind's class.
template <class F, BuildableControl T>
TRow<F, T> Row(const TKind<T>& kind, T* F::*member, std::string name, std::string parent,
               TBounds bounds, std::string caption = {}) {
  return TRow<void, T>(kind, std::move(name), std::move(parent), bounds, std::move(caption))
      .Fills(member);
}

// A row of a named kind with no member (found by name when needed).
template <BuildableControl T>
TRow<void, T> Row(const TKind<T>& kind, std::string name, std::string parent, TBounds bounds,
                  std::string caption = {}) {
  return TRow<void, T>(kind, std::move(name), std::move(parent), bounds, std::move(caption));
}

// A row of the kind of class T with no member.
template <BuildableControl T>
TRow<void, T> Row(std::string name, std::string parent, TBounds bounds, std::string caption = {}) {
  return TRow<void, T>(kKindOf<T>, std::move(name), std::move(parent), bounds, std::move(caption));
}

// Builds the rows in order (a container before what it holds), then binds their handlers.
template <class Form, class Rows>
void BuildFormRows(Form& form, const Rows& rows) {
  std::vector<TControl*> controls;
  controls.reserve(rows.size());
  for (const TFormRow<Form>& row : rows) controls.push_back(row.Create(form));
  size_t i = 0;
  for (const TFormRow<Form>& row : rows) row.Bind(form, *controls[i++]);
}

template <class Form>
void BuildForm(Form& form, std::type_identity_t<std::initializer_list<TFormRow<Form>>> rows) {
  BuildFormRows(form, rows);
}

// Rows made by code (a table computed from data).
template <class Form>
void BuildForm(Form& form, const std::type_identity_t<std::vector<TFormRow<Form>>>& rows) {
  BuildFormRows(form, rows);
}

// One row, for controls made in a loop.
template <class Form>
TControl* BuildForm(Form& form, const std::type_identity_t<TFormRow<Form>>& row) {
  TControl* control = row.Create(form);
  row.Bind(form, *control);
  return control;
}

}  // namespace winui
