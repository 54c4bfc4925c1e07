#include "skin/core/skin_data.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <new>

#include "skin/core/skin_manager.h"
#include "skin/core/skin_reader.h"
#include "skin/core/window_frame.h"

namespace skin {

namespace {

std::vector<std::string> MakeDefaultSkin3rd() {
  struct Group {
    const char* kind;
    std::vector<const char*> classes;
  };
  // In the map's order; the kind words are spelt as the map has always carried them.
  const std::vector<Group> groups = {
      {"scrollbar", {"TVirtualStringTree", "TVirtualDrawTree"}},
      {"Panel", {"TTBXDockablePanel"}},
      {"scrollbar", {"TAdvPanelGroup"}},
      {"combobox", {"TComboboxex"}},
      {"speedbutton", {"TRxSpeedButton"}},
      {"scrollbar", {"THTMLViewer", "TDBCtrlGrid"}},
      {"speedbutton", {"TfrSpeedButton", "TfrTBButton"}},
      {"Panel", {"TControlBar", "TTBDock", "TTBToolbar"}},
      {"nil", {"TAdvPageControl"}},
      {"scrollbar", {"TImageEnMView", "TImageEnView", "TAdvMemo", "TDBAdvMemo"}},
      {"combobox",
       {"TcxDBLookupComboBox", "TcxDBComboBox", "TcxDBDateEdit", "TcxDBImageComboBox",
        "TcxDBCalcEdit", "TcxDBBlobEdit", "TcxDBPopupEdit", "TcxDBFontNameComboBox",
        "TcxDBShellComboBox", "TRxLookupEdit", "TRxDBLookupCombo"}},
      {"panel", {"TRzGroup"}},
      {"button", {"TRzButton"}},
      {"bitbtn", {"TRzBitbtn", "TRzMenuButton"}},
      {"CheckGroup", {"TRzCheckGroup"}},
      {"Radiogroup", {"TRzRadioGroup"}},
      {"Edit", {"TRzButtonEdit"}},
      {"Radiogroup", {"TRzDBRadioGroup"}},
      {"Radiobutton", {"TRzDBRadioButton"}},
      {"combobox",
       {"TRzDateTimeEdit", "TRzColorEdit", "TRzDateTimePicker", "TRzDBDateTimeEdit",
        "TRzDbColorEdit", "TRzDBDateTimePicker"}},
      {"bitbtn", {"TLMDButton"}},
      {"Groupbox", {"TLMDGroupBox"}},
      {"Checkbox", {"TDBCheckboxEh", "TDBCheckboxEh", "TLMDCHECKBOX", "TLMDDBCHECKBOX"}},
      {"Radiobutton", {"TLMDRadiobutton"}},
      {"panel", {"TLMDCalculator"}},
      {"Panel",
       {"TLMDGROUPBOX", "TLMDSIMPLEPANEL", "TLMDDBCalendar", "TLMDButtonPanel", "TLMDLMDCalculator",
        "TLMDHeaderPanel", "TLMDTechnicalLine", "TLMDLMDClock"}},
      {"panel", {"TLMDTrackbar"}},
      {"combobox",
       {"TLMDListCombobox", "TLMDCheckListCombobox", "TLMDHeaderListCombobox", "TLMDImageCombobox",
        "TLMDColorCombobox", "TLMDFontCombobox", "TLMDFontSizeCombobox", "TLMDFontSizeCombobox",
        "TLMDPrinterCombobox", "TLMDDriveCombobox", "TLMDCalculatorComboBox",
        "TLMDTrackBarComboBox", "TLMDCalendarComboBox", "TLMDTreeComboBox"}},
      {"radiogroup", {"TLMDRADIOGROUP"}},
      {"CheckGroup", {"TLMDCheckGroup"}},
      {"radiogroup", {"TLMDDBRADIOGROUP"}},
      {"CheckGroup", {"TLMDDBCheckGroup"}},
      {"edit", {"TLMDCalculatorEdit"}},
      {"Edit",
       {"TLMDEDIT", "TLMDMASKEDIT", "TLMDBROWSEEDIT", "TLMDEXTSPINEDIT", "TLMDCALENDAREDIT",
        "TLMDFILEOPENEDIT", "TLMDFILESAVEEDIT", "TLMDCOLOREDIT", "TLMDDBEDIT", "TLMDDBMASKEDIT",
        "TLMDDBEXTSPINEDIT", "TLMDDBSPINEDIT", "TLMDDBEDITDBLookup", "TLMDEDITDBLookup"}},
      {"Combobox",
       {"TDBLookupCombobox", "TWWDBCombobox", "TWWDBLookupCombo", "TWWDBCombobox", "TWWKeyCombo"}},
      {"combobox", {"TWWTempKeyCombo"}},
      {"Combobox", {"TWWDBDateTimePicker"}},
      {"radiogroup", {"TWWRADIOGROUP"}},
      {"Edit", {"TWWDBEDIT"}},
      {"bitbtn", {"TcxButton"}},
      {"radiogroup", {"TcxDBRadioGroup", "TcxRadioGroup"}},
      {"Edit",
       {"TOVCPICTUREFIELD", "TOVCDBPICTUREFIELD", "TOVCSLIDEREDIT", "TOVCDBSLIDEREDIT",
        "TOVCSIMPLEFIELD", "TOVCDBSIMPLEFIELD", "TO32DBFLEXEDIT", "TOVCNUMERICFIELD",
        "TOVCDBNUMERICFIELD"}},
  };
  std::vector<std::string> lines;
  for (const Group& g : groups)
    for (const char* c : g.classes) lines.push_back(std::string(c) + "=" + g.kind);
  return lines;
}

}  // namespace

const std::vector<std::string>& DefaultSkin3rd() {
  static const std::vector<std::string> lines = MakeDefaultSkin3rd();
  return lines;
}

TSkinData::TSkinData(TSkinManage* manager) : manager_(manager), skin3rd_(DefaultSkin3rd()) {}

TSkinData::~TSkinData() {
  if (manager_ && registered_) manager_->UnregisterSkinData(this);
}

SkinLoadStatus TSkinData::LoadSkin() {
  noSkin_ = true;
  SkinLoadStatus status;
  try {
    SkinLoadResult r = skin::LoadSkin(SkinBytes, Environment);
    if (!r) {
      status.Message = r.Message.empty() ? "the skin could not be read" : r.Message;
      return status;
    }
    skin_ = std::move(r.Skin);
    noSkin_ = false;
    status.Outcome = SkinLoadStatus::Loaded;
  } catch (const std::bad_alloc&) {
    status.Message = "not enough memory to load the skin";
  } catch (const std::exception& e) {
    status.Message = e.what();
  } catch (...) {
    status.Message = "the skin could not be loaded";
  }
  return status;
}

SkinLoadStatus TSkinData::ReadSkinStream(std::span<const uint8_t> stream) {
  std::span<const uint8_t> container;
  if (!SkinStreamContainer(stream, container)) {
    SkinLoadStatus s;
    s.Message = "the stored skin is shorter than its length says";
    return s;
  }
  if (container.empty()) {
    SkinLoadStatus s;
    s.Outcome = SkinLoadStatus::NoSkinStored;
    return s;
  }
  SkinBytes.assign(container.begin(), container.end());
  return LoadSkin();
}

std::vector<uint8_t> TSkinData::WriteSkinStream() const {
  // Sized at once: GCC 12 misreads an insert after a 4-byte vector as writing past it.
  std::vector<uint8_t> out(4 + SkinBytes.size());
  const uint32_t n = uint32_t(SkinBytes.size());
  for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(n >> (8 * i));
  std::copy(SkinBytes.begin(), SkinBytes.end(), out.begin() + 4);
  return out;
}

void TSkinData::Loaded() {
  reading_ = false;
  if (!manager_) return;
  TSkinManage& m = *manager_;
  if (!m.Platform().HasGetScrollBarInfo) SkinControls.Exclude(xcScrollbar);
  if (!registered_) {
    m.RegisterSkinData(this);
    registered_ = true;
  }
  if (SkinFormtype == TSkinFormType::sfMainform) {
    m.Host().InstallHook();
    if (active_) {
      if (noSkin_)
        active_ = false;  // nothing to skin with: the program runs unskinned
      else
        m.RequestAction(SkinAction::SkinAll);
    }
    if (SkinControls.Has(xcMainMenu))
      SkinControls.Exclude(xcMenuItem);
    else
      SkinControls.Exclude(xcSystemMenu);
    m.Host().CaptureSmallIcon(*this);
  } else {
    m.SkinOn = true;
    ++m.State;
    if (OwnerIsForm) m.Host().SkinOwnerWindow(*this);
  }
}

void TSkinData::SetActive(bool value) {
  if (value == active_) return;
  // Switching on without a skin would report skinning that never happens.
  if (value && noSkin_ && !reading_) return;
  active_ = value;
  if (reading_ || !manager_ || !registered_) return;
  TSkinManage& m = *manager_;
  switch (SkinFormtype) {
    case TSkinFormType::sfMainform:
      m.Current = this;
      m.RequestAction(value ? SkinAction::SkinAll : SkinAction::RemoveAll);
      if (value) m.MarkRunning();
      break;
    case TSkinFormType::sfOnlyThisForm:
      m.Current = this;
      m.RequestAction(value ? SkinAction::SkinAll : SkinAction::RemoveAll);
      break;
    case TSkinFormType::sfDialog:
    case TSkinFormType::sfDLL:
      break;
  }
}

SkinLoadStatus TSkinData::SetSkinFile(const std::string& fileName) {
  skinFile_ = fileName;
  // A file that fails in any way changes nothing: the skin in use (or the system's look) stays,
  // and the message says so.
  SkinLoadStatus status;
  const std::string kept = noSkin_ ? "" : " The skin in use stays.";
  auto fail = [&](SkinLoadStatus::Kind outcome, const std::string& why) {
    status.Outcome = outcome;
    status.Message = "The skin file \"" + fileName + "\" " + why + "." + kept;
    return status;
  };
  std::ifstream in(fileName, std::ios::binary | std::ios::ate);
  if (fileName.empty() || !in) return fail(SkinLoadStatus::MissingFile, "could not be opened");
  const std::streamoff length = in.tellg();
  // No container that unpacks within the reader's bound is this large.
  if (length < 0 || length > kMaxUnpackedSize)
    return fail(SkinLoadStatus::Failed,
                "is too large to be a skin (" + std::to_string(int64_t(length)) + " bytes)");
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
    return fail(SkinLoadStatus::MissingFile, "could not be read");
  // The candidate is loaded apart and replaces the skin in use only when it can frame a window.
  SkinLoadResult candidate;
  try {
    candidate = skin::LoadSkin(bytes, Environment);
  } catch (const std::bad_alloc&) {
    return fail(SkinLoadStatus::Failed, "could not be loaded: not enough memory");
  } catch (const std::exception& e) {
    return fail(SkinLoadStatus::Failed, std::string("could not be loaded: ") + e.what());
  }
  if (!candidate)
    return fail(SkinLoadStatus::Failed,
                "could not be loaded: " +
                    (candidate.Message.empty() ? std::string("it is no skin") : candidate.Message));
  std::string problem =
      candidate.Skin->HasDescription ? std::string() : std::string("the skin has no description");
  if (const std::string frame = SkinFrameProblem(*candidate.Skin); !frame.empty())
    problem += (problem.empty() ? "" : "; ") + frame;
  if (const std::string text = SkinTextProblem(candidate.Skin->Colours); !text.empty())
    problem += (problem.empty() ? "" : "; ") + text;
  if (!problem.empty()) return fail(SkinLoadStatus::Refused, "was not used: " + problem);
  SkinBytes = std::move(bytes);
  skin_ = std::move(candidate.Skin);
  noSkin_ = false;
  status.Outcome = SkinLoadStatus::Loaded;
  if (SkinFormtype == TSkinFormType::sfMainform) RefreshSkin();
  return status;
}

void TSkinData::RefreshSkin() {
  if (reading_ || !manager_) return;
  if (!registered_) Loaded();
  TSkinManage& m = *manager_;
  m.Current = this;
  m.Host().ReloadForms(*this);
  if (m.State != 0) m.RequestAction(SkinAction::Refresh);
}

void TSkinData::AllowFormSkin(const std::string& className, bool& doSkin) {
  if (OnFormSkin) {
    OnFormSkin(*this, className, doSkin);
    return;
  }
  if (className == "SysMonthCal32")
    doSkin = false;
  else if (SkinControls.Has(xcFastReport) && className.rfind("Tfr", 0) == 0)
    doSkin = false;
}

void TSkinData::DoSkinChanged() {
  if (OnSkinChanged) OnSkinChanged(*this);
}

}  // namespace skin
