#pragma once
// The data source that data-aware controls show and edit: rows of named fields with text
// values, a current row, a state (browse, edit, insert) and the moves and changes of a table.
// A program binds its own table to the controls by deriving from TDataSource and implementing
// the Do*/Get* primitives; the public operations add what every control relies on: editors
// write their text back before a post, moving away posts a pending change (or drops an
// untouched one), and every attached link hears what happened.
#include <functional>
#include <string>
#include <vector>

#include "winui/control.h"

namespace winui {

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What the attached controls hear.
enum class TDataEvent {
  RecordMoved,   // the current row is another one
  DataChanged,   // rows or values may all differ (post, cancel, delete, insert, refresh)
  FieldChanged,  // one field of the current row was written (its name comes along)
  StateChanged,  // browse / edit / insert
  UpdateRecord,  // before a post: editors write their pending text into the fields
};

class TDataLink;

class TDataSource : public TComponent {
  WINUI_CLASS(TDataSource)
 public:
  explicit TDataSource(TComponent* owner);
  ~TDataSource() override;

  TDataSetState State() const { return GetState(); }
  bool Active() const { return GetState() != dsInactive; }
  bool Editing() const { return GetState() == dsEdit || GetState() == dsInsert; }
  bool Bof() const { return GetBof(); }
  bool Eof() const { return GetEof(); }
  int RecordCount() const { return GetRecordCount(); }
  bool IsEmpty() const { return GetRecordCount() == 0; }
  // The current row among the rows shown, from 1; 0 without a current row.
  int RecNo() const { return GetRecNo(); }
  // While inserting: the place among the rows shown (from 1) that the new row takes, the rows
  // from there on showing one further down; 0 otherwise.
  int InsertRecNo() const { return GetState() == dsInsert ? GetInsertRecNo() : 0; }
  virtual bool CanModify() const { return true; }

  // The current row's field (the pending values while editing).
  std::string FieldText(const std::string& field) const { return GetFieldText(field); }
  // Writes a field of the current row; the source must be in edit or insert mode.
  void SetFieldText(const std::string& field, const std::string& text);
  // A field of any shown row (from 0), for grids.
  std::string RowText(int index, const std::string& field) const {
    return GetRowText(index, field);
  }

  void First();
  void Prior();
  void Next();
  void Last();
  // Moves to a shown row (from 1).
  void MoveTo(int recNo);
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void Refresh();
  // Leaves edit or insert mode: the editors' text goes into the fields, then the row is posted
  // when it holds changes and dropped when it does not.
  void CheckBrowseMode();
  // Asks the editors to write their pending text into the fields (without posting).
  void UpdateRecord();

  // For the implementation: tells the links about a change made outside these operations
  // (another window wrote a field, the table was reloaded).
  void DataEvent(TDataEvent event, const std::string& field = {});

 protected:
  virtual TDataSetState GetState() const = 0;
  virtual bool GetBof() const = 0;
  virtual bool GetEof() const = 0;
  virtual int GetRecordCount() const = 0;
  virtual int GetRecNo() const = 0;
  // Default: before the current row, at the end without one.
  virtual int GetInsertRecNo() const { return GetRecNo() > 0 ? GetRecNo() : GetRecordCount() + 1; }
  // The pending row holds changes (decides post or drop when moving away).
  virtual bool GetModified() const = 0;
  virtual std::vector<std::string> GetFieldNames() const = 0;
  virtual std::string GetFieldText(const std::string& field) const = 0;
  virtual void DoSetFieldText(const std::string& field, const std::string& text) = 0;
  virtual std::string GetRowText(int index, const std::string& field) const = 0;
  virtual void DoFirst() = 0;
  virtual void DoPrior() = 0;
  virtual void DoNext() = 0;
  virtual void DoLast() = 0;
  // Default: first, then next until the row is reached.
  virtual void DoMoveTo(int recNo);
  virtual void DoInsert() = 0;
  virtual void DoEdit() = 0;
  // Stores the pending row; throws (and stays in its mode) when it cannot.
  virtual void DoPost() = 0;
  virtual void DoCancel() = 0;
  virtual void DoDelete() = 0;
  virtual void DoRefresh() {}

 private:
  friend class TDataLink;
  std::vector<TDataLink*> links_;
};

// One control's view of a data source: it hears the events and may be detached at any time
// (the source or the control going first).
class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  bool Active() const { return source_ && source_->Active(); }

  std::function<void(TDataEvent event, const std::string& field)> OnDataEvent;

 protected:
  virtual void DataEvent(TDataEvent event, const std::string& field);

 private:
  friend class TDataSource;
  TDataSource* source_ = nullptr;
};

// A link to one field, for editors: loads the field into the control, marks the control
// modified when the user changes it (putting the row into edit mode first) and writes the
// control's value back when the source asks for it.
class TFieldDataLink : public TDataLink {
 public:
  std::string FieldName() const { return fieldName_; }
  void SetFieldName(const std::string& name);
  // The field's text of the current row ("" without a source or a row).
  std::string FieldText() const;
  // Call before the user's change lands: puts the row into edit mode; false when it cannot be
  // edited (no source, no field, read-only).
  bool Edit();
  // Call after the user changed the control's value: puts the row into edit mode (a new row
  // when the source is empty) keeping the user's value, which `value` reads and `show` puts
  // back should entering the mode have reloaded the control. False (and the control
  // reloaded) when the row cannot be edited; false too while the link itself loads.
  bool UserChanged(const std::function<std::string()>& value,
                   const std::function<void(const std::string&)>& show);
  void Modified();
  bool IsModified() const { return modified_; }
  // Writes the control's value now when it was changed (as on leaving the control).
  void UpdateRecord();
  bool Loading() const { return loading_ > 0; }

  // Shows the field's text (also called with "" when there is no row).
  std::function<void(const std::string& text)> OnDataChange;
  // Gives the control's value to write.
  std::function<std::string()> OnUpdateData;
  // Browse / edit state changed (read-only look, etc.).
  TNotifyEvent OnEditingChange;

  // Reloads the control from the field (what the user changed is dropped).
  void Reset();

  // The control the link loads. While its window is hidden (itself or a parent, such as a sheet
  // not shown), a move or a change of the field only marks the control stale: it loads the
  // field when it catches up (shown, focused, its value read: see LoadIfStale).
  void SetControl(TControl* control) { control_ = control; }
  bool Stale() const { return stale_; }
  // Loads the field when a change was put off while the control was hidden.
  void LoadIfStale() {
    if (stale_) Reset();
  }

 protected:
  void DataEvent(TDataEvent event, const std::string& field) override;

 private:
  // The field's value may have changed: loaded now, or put off while the control is hidden.
  void FieldMayHaveChanged();
  std::string fieldName_;
  bool modified_ = false;
  bool stale_ = false;
  int loading_ = 0;
  TControl* control_ = nullptr;
};

}  // namespace winui
