#include "winui/data_source.h"

#include <algorithm>

#include "winui/application.h"

namespace winui {

const TClassInfo& TDataSource::StaticClass() {
  static const TClassInfo info("TDataSource", &TComponent::StaticClass());
  return info;
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
  for (TDataLink* link : links_) link->source_ = nullptr;
  links_.clear();
}

void TDataSource::DataEvent(TDataEvent event, const std::string& field) {
  // A handler may attach or detach links: walk a copy and skip the ones that left.
  std::vector<TDataLink*> links = links_;
  for (TDataLink* link : links) {
    if (std::find(links_.begin(), links_.end(), link) != links_.end())
      link->DataEvent(event, field);
  }
}

void TDataSource::SetFieldText(const std::string& field, const std::string& text) {
  if (!Editing()) throw core::Error("Dataset not in edit or insert mode");
  DoSetFieldText(field, text);
  DataEvent(TDataEvent::FieldChanged, field);
}

void TDataSource::UpdateRecord() {
  if (Editing()) DataEvent(TDataEvent::UpdateRecord);
}

void TDataSource::CheckBrowseMode() {
  if (!Editing()) return;
  UpdateRecord();
  if (GetModified())
    Post();
  else
    Cancel();
}

void TDataSource::First() {
  CheckBrowseMode();
  DoFirst();
  DataEvent(TDataEvent::RecordMoved);
}

void TDataSource::Prior() {
  CheckBrowseMode();
  DoPrior();
  DataEvent(TDataEvent::RecordMoved);
}

void TDataSource::Next() {
  CheckBrowseMode();
  DoNext();
  DataEvent(TDataEvent::RecordMoved);
}

void TDataSource::Last() {
  CheckBrowseMode();
  DoLast();
  DataEvent(TDataEvent::RecordMoved);
}

void TDataSource::MoveTo(int recNo) {
  if (recNo == RecNo() && !Editing()) return;
  CheckBrowseMode();
  DoMoveTo(recNo);
  DataEvent(TDataEvent::RecordMoved);
}

void TDataSource::DoMoveTo(int recNo) {
  DoFirst();
  while (GetRecNo() < recNo && !GetEof()) DoNext();
}

void TDataSource::Insert() {
  if (!CanModify()) throw core::Error("Cannot modify a read-only dataset");
  CheckBrowseMode();
  DoInsert();
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataChanged);
}

void TDataSource::Edit() {
  if (Editing()) return;
  if (!CanModify()) throw core::Error("Cannot modify a read-only dataset");
  // Nothing to edit: a new row instead.
  if (IsEmpty()) {
    Insert();
    return;
  }
  DoEdit();
  DataEvent(TDataEvent::StateChanged);
}

void TDataSource::Post() {
  if (!Editing()) return;
  UpdateRecord();
  DoPost();
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataChanged);
}

void TDataSource::Cancel() {
  if (!Editing()) return;
  DoCancel();
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataChanged);
}

void TDataSource::Delete() {
  if (GetState() == dsInsert) {
    // The new row is not stored yet: deleting it drops it.
    Cancel();
    return;
  }
  if (IsEmpty()) return;
  if (!CanModify()) throw core::Error("Cannot modify a read-only dataset");
  if (GetState() == dsEdit) DoCancel();
  DoDelete();
  DataEvent(TDataEvent::StateChanged);
  DataEvent(TDataEvent::DataChanged);
}

void TDataSource::Refresh() {
  CheckBrowseMode();
  DoRefresh();
  DataEvent(TDataEvent::DataChanged);
}

// ---------------------------------------------------------------- links

TDataLink::~TDataLink() {
  // Detached quietly: the control that owns the link is going.
  if (source_) {
    auto& links = source_->links_;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
  }
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == source_) return;
  if (source_) {
    auto& links = source_->links_;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
  }
  source_ = source;
  if (source_) source_->links_.push_back(this);
  DataEvent(TDataEvent::DataChanged, {});
}

void TDataLink::DataEvent(TDataEvent event, const std::string& field) {
  if (OnDataEvent) OnDataEvent(event, field);
}

void TFieldDataLink::SetFieldName(const std::string& name) {
  if (name == fieldName_) return;
  fieldName_ = name;
  modified_ = false;
  Reset();
}

std::string TFieldDataLink::FieldText() const {
  TDataSource* s = DataSource();
  if (!s || !s->Active() || fieldName_.empty() || (s->IsEmpty() && !s->Editing())) return "";
  return s->FieldText(fieldName_);
}

void TFieldDataLink::Reset() {
  modified_ = false;
  stale_ = false;
  if (!OnDataChange) return;
  ++loading_;
  try {
    OnDataChange(FieldText());
  } catch (...) {
    --loading_;
    throw;
  }
  --loading_;
}

bool TFieldDataLink::Edit() {
  TDataSource* s = DataSource();
  if (!s || !s->Active() || fieldName_.empty() || !s->CanModify()) return false;
  if (s->Editing()) return true;
  try {
    s->Edit();
  } catch (const std::exception& e) {
    Application->HandleException(e);
    return false;
  }
  return s->Editing();
}

void TFieldDataLink::Modified() { modified_ = true; }

bool TFieldDataLink::UserChanged(const std::function<std::string()>& value,
                                 const std::function<void(const std::string&)>& show) {
  if (Loading()) return false;
  std::string typed = value();
  if (!Edit()) {
    Reset();
    return false;
  }
  if (value() != typed) {
    ++loading_;
    try {
      show(typed);
    } catch (...) {
      --loading_;
      throw;
    }
    --loading_;
  }
  modified_ = true;
  return true;
}

void TFieldDataLink::UpdateRecord() {
  TDataSource* s = DataSource();
  if (!modified_ || !s || !s->Editing() || !OnUpdateData) return;
  // Cleared first: the field's change event reloads the control with what was stored.
  modified_ = false;
  try {
    s->SetFieldText(fieldName_, OnUpdateData());
  } catch (...) {
    // Refused: the editor still holds a text the field does not, for the next post.
    modified_ = true;
    throw;
  }
}

void TFieldDataLink::FieldMayHaveChanged() {
  modified_ = false;
  // Pushing the text into a window nobody sees costs as much as into a shown one (a round trip
  // to the window server and the control's layout), for every hidden editor at every move.
  if (control_ && control_->HandleAllocated() && !IsWindowVisible(control_->WindowHandle())) {
    stale_ = true;
    return;
  }
  Reset();
}

void TFieldDataLink::DataEvent(TDataEvent event, const std::string& field) {
  switch (event) {
    case TDataEvent::RecordMoved:
    case TDataEvent::DataChanged:
      FieldMayHaveChanged();
      break;
    case TDataEvent::FieldChanged:
      if (field == fieldName_) FieldMayHaveChanged();
      break;
    case TDataEvent::StateChanged:
      if (OnEditingChange) OnEditingChange(nullptr);
      break;
    case TDataEvent::UpdateRecord:
      UpdateRecord();
      break;
  }
  TDataLink::DataEvent(event, field);
}

}  // namespace winui
