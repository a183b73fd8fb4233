/*
 * The resource data dialog for a resource of a template. StartAdd (only once a template is set) or
 * StartModify (on the dragged resource) sets template_ and resource_, and LoadData fills the shift
 * and department lists and the boxes. GatherData checks the boxes into entry_, and FinishAdd or
 * FinishModify stores entry_ through SaveData and refreshes the tree. The four rates are MoneyText
 * boxes: an unedited rate returns its stored value exactly, while an edited one is taken to the
 * cent it shows.
 */
#include "ResourceEntryForm.h"

#include "Check.h"
#include "Common.h"
#include "EntryValues.h"
#include "Forms.h"
#include "Guard.h"
#include "MoneyText.h"
#include "Pool.h"
#include "RateCalculatorForm.h"
#include "TreeDragDrop.h"
#include "TreeView.h"
#include "Yresource.h"
#include "Yshift.h"
#include "Ytemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <limits>
#include <tuple>

namespace {

// The upper bound of a typed resource ID, so any accepted ID fits in an int.
constexpr int kLargestId = std::numeric_limits<int>::max();

}  // namespace

ResourceEntryForm::ResourceEntryForm(QWidget* parent)
    : EntryForm(QStringLiteral("Resource Data Entry"), QStringLiteral("ResourceEntryForm"), parent),
      templateText_(NewTextBox(QStringLiteral("TemplateText"))),
      resourceIdText_(NewTextBox(QStringLiteral("ResourceIdText"))),
      descriptionText_(NewTextBox(QStringLiteral("DescriptionText"))),
      departmentCombo_(new QComboBox(this)),
      titleText_(NewTextBox(QStringLiteral("TitleText"))),
      burdenedRateText_(new MoneyText(this)),
      overtimeRateText_(new MoneyText(this)),
      offDayRateText_(new MoneyText(this)),
      holidayRateText_(new MoneyText(this)),
      rateCalculatorCommand_(new QPushButton(QStringLiteral("Burdened rate calculator"), this)),
      workdays_(new WorkdaysFrame(this)),
      shiftCombo_(new QComboBox(this)) {
  // The template box is only shown and is left out of the tab order.
  ShowOnly(templateText_);
  for (QLineEdit* box : {resourceIdText_, descriptionText_, titleText_}) SelectAllOnFocus(box);
  const QList<QPair<MoneyText*, const char*>> rates = {{burdenedRateText_, "BurdenedRateText"},
                                                        {overtimeRateText_, "OvertimeRateText"},
                                                        {offDayRateText_, "OffDayRateText"},
                                                        {holidayRateText_, "HolidayRateText"}};
  // Every rate box gets the same name, tooltip, focus and leave handling. On leaving, text that is
  // a number is rewritten in the money format.
  for (const auto& [box, name] : rates) {
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(HelpTip());
    SelectAllOnFocus(box);
    ReformatMoneyOnLeave(box);
  }
  departmentCombo_->setObjectName(QStringLiteral("DepartmentCombo"));
  departmentCombo_->setEditable(true);
  // Typing a department names it for this resource only; the list stays the template's.
  departmentCombo_->setInsertPolicy(QComboBox::NoInsert);
  shiftCombo_->setObjectName(QStringLiteral("ShiftCombo"));
  rateCalculatorCommand_->setObjectName(QStringLiteral("RateCalculatorCommand"));
  // Kept from becoming the default button, so pressing Enter in the dialog does not open the
  // calculator.
  rateCalculatorCommand_->setAutoDefault(false);
  workdays_->setObjectName(QStringLiteral("WorkdaysFrame"));
  descriptionText_->setMinimumWidth(220);

  auto* fields = new QGridLayout;
  const auto addRow = [&](int row, const QString& label, QWidget* field) {
    auto* caption = new QLabel(label, this);
    caption->setBuddy(field);
    fields->addWidget(caption, row, 0);
    fields->addWidget(field, row, 1);
  };
  addRow(0, QStringLiteral("Template"), templateText_);
  addRow(1, QStringLiteral("Resource ID"), resourceIdText_);
  addRow(2, QStringLiteral("Description"), descriptionText_);
  addRow(3, QStringLiteral("Department"), departmentCombo_);
  addRow(4, QStringLiteral("Title"), titleText_);
  addRow(5, QStringLiteral("Burdened rate"), burdenedRateText_);
  addRow(6, QStringLiteral("Overtime rate"), overtimeRateText_);
  addRow(7, QStringLiteral("Off-day rate"), offDayRateText_);
  addRow(8, QStringLiteral("Holiday rate"), holidayRateText_);
  addRow(9, QStringLiteral("Shift"), shiftCombo_);
  // Beside the boxes, a column of its own: the work days, and the calculator under them.
  auto* beside = new QVBoxLayout;
  beside->addWidget(workdays_);
  beside->addWidget(rateCalculatorCommand_);
  beside->addStretch(1);
  // The column sits in grid column 2 and spans all ten rows, from row 0.
  fields->addLayout(beside, 0, 2, 10, 1);

  connect(rateCalculatorCommand_, &QPushButton::clicked, this, &ResourceEntryForm::RateCalculatorCommand_Click);
  SetFields(fields);
  // The design's order: the boxes down to the rates, the calculator, the work days, Ok and Cancel,
  // and the shift box last.
  SetTabOrder({resourceIdText_, descriptionText_, departmentCombo_, titleText_, burdenedRateText_, overtimeRateText_,
               offDayRateText_, holidayRateText_, rateCalculatorCommand_, workdays_},
              {shiftCombo_});
}

void ResourceEntryForm::StartAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartAdd")));
  bool ready = false;
  // When no template is set, StartsWhen returns false and nothing is loaded or shown.
  guard([&] { ready = StartsWhen(Common::ThisTemplateSet); });
  if (!ready) return;
  guard([&] {
    SetAdding(true);
    template_ = Common::ThisTemplate();
    if (resource_ == nullptr) resource_ = Common::NewY<Yresource>(ytResource);
  });
  guard([&] { LoadData(); });
  // Written after LoadData, which shows resource_'s own ID, so a new resource is offered the
  // template's next one.
  guard([&] { resourceIdText_->setText(QString::number(template_->NextResourceID())); });
  guard([&] { ShowEntryForm(descriptionText_); });
}

void ResourceEntryForm::StartModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("StartModify")));
  guard([&] {
    SetAdding(false);
    // The resource comes from the dragged tree object. The cast yields null for any other kind of
    // object, and the assertion traps that.
    resource_ = dynamic_cast<Yresource*>(Common::DragObject());
    TRAP_ASSERT(resource_ != nullptr && resource_->Template() != nullptr,
                "the dialog modifies the resource of a resource node");
    template_ = resource_->Template();
  });
  guard([&] { LoadData(); });
  guard([&] { ShowEntryForm(descriptionText_); });
}

void ResourceEntryForm::BuildShiftList() {
  ErrTrap::Guarded(Location(QStringLiteral("BuildShiftList")), [&] {
    shiftCombo_->clear();
    // Shifts are listed by node text, and both LoadData and GatherData find them again by that
    // text.
    for (const Yshift* shift : template_->ShiftList) shiftCombo_->addItem(shift->BuildNodeText());
  });
}

void ResourceEntryForm::BuildDepartmentList() {
  ErrTrap::Guarded(Location(QStringLiteral("BuildDepartmentList")), [&] {
    QStringList departments;
    // Only included resources count, and a department is listed once regardless of case: with
    // "Sales" then "sales", only "Sales" appears.
    for (const Yresource* resource : template_->ResourceList) {
      if (!resource->Include()) continue;
      const QString department = resource->Department();
      if (!departments.contains(department, Qt::CaseInsensitive)) departments << department;
    }
    departmentCombo_->clear();
    departmentCombo_->addItems(departments);
  });
}

void ResourceEntryForm::LoadData() {
  ErrTrap::Guard guard(Location(QStringLiteral("LoadData")));
  // The shift list has to exist before the shift index is chosen from it further down.
  guard([&] { BuildShiftList(); });
  guard([&] { BuildDepartmentList(); });
  guard([&] {
    templateText_->setText(template_->TemplateName());
    resourceIdText_->setText(QString::number(resource_->ResourceID()));
    descriptionText_->setText(resource_->Description);
    departmentCombo_->setEditText(resource_->Department());
    titleText_->setText(resource_->Title());
  });
  guard([&] {
    // SetAmount keeps each stored rate as a double, so an unedited rate is handed back unchanged
    // on Ok.
    burdenedRateText_->SetAmount(resource_->BurdenedRate().ToDouble());
    overtimeRateText_->SetAmount(resource_->OvertimeRate().ToDouble());
    offDayRateText_->SetAmount(resource_->OffDayRate().ToDouble());
    holidayRateText_->SetAmount(resource_->HolidayRate().ToDouble());
  });
  guard([&] {
    // A resource without a shift is shown the template's first.
    const Yshift* shift = resource_->Shift();
    // findText gives -1 when the shift's text is not listed, which leaves no shift selected.
    shiftCombo_->setCurrentIndex(shift != nullptr ? shiftCombo_->findText(shift->BuildNodeText()) : 0);
  });
  guard([&] {
    for (int kind = 0; kind < WorkdaysFrame::kDayKinds; ++kind) {
      workdays_->Checks()[kind]->setChecked(resource_->WorkDay(kind));
    }
  });
}

bool ResourceEntryForm::GatherData() {
  ResourceEntry entry;
  // Exactly empty: blanks are a department, stored as "None".
  entry.department = departmentCombo_->currentText();
  // Only the empty text is refused; "  " passes.
  if (entry.department.isEmpty()) {
    return Refuse(QStringLiteral("The department must be filled in."), QStringLiteral("Missing Department"),
                  departmentCombo_);
  }
  const std::optional<int> id = EntryValues::ReadWholeNumber(resourceIdText_->text(), 1, kLargestId);
  if (!id) {
    return Refuse(QStringLiteral("The Resource ID must be a whole number from 1 to %1.").arg(kLargestId),
                  QStringLiteral("Invalid Resource ID"), resourceIdText_);
  }
  // An empty refusal means the ID may be used in this template.
  if (const QString refusal = resource_->ResourceIDRefusal(*template_, *id); !refusal.isEmpty()) {
    return Refuse(refusal, QStringLiteral("Resource ID In Use"), resourceIdText_);
  }
  entry.id = *id;
  entry.description = descriptionText_->text();
  entry.title = titleText_->text();
  const QList<std::tuple<MoneyText*, praxel::Currency*, QString>> rates = {
      {burdenedRateText_, &entry.burdenedRate, QStringLiteral("Burdened rate")},
      {overtimeRateText_, &entry.overtimeRate, QStringLiteral("Overtime rate")},
      {offDayRateText_, &entry.offDayRate, QStringLiteral("Off-day rate")},
      {holidayRateText_, &entry.holidayRate, QStringLiteral("Holiday rate")}};
  // The rates are checked in box order, and the first failing box is refused. Money gives the
  // loaded amount while a box is unedited, otherwise the cents shown. For example, a stored -3
  // left as shown passes, but a typed "-3" is refused as below zero.
  for (const auto& [box, rate, name] : rates) {
    const std::optional<praxel::Currency> money = box->Money();
    if (!money) return Refuse(box->Refusal(name), QStringLiteral("Invalid ") + name, box);
    // No rate typed is below 0: the costs of the solve and Microsoft Project take none. A stored
    // one (from a file) left as shown stays as it is.
    if (box->Edited() && *money < praxel::Currency()) {
      return Refuse(MoneyText::BelowZeroRefusal(name), QStringLiteral("Invalid ") + name, box);
    }
    *rate = *money;
  }
  // The shift is found again by the combo's shown text.
  entry.shift = template_->ShiftList.Find(shiftCombo_->currentText());
  for (int kind = 0; kind < WorkdaysFrame::kDayKinds; ++kind) {
    entry.workDay[kind] = workdays_->Checks()[kind]->isChecked();
  }
  entry_ = entry;
  return true;
}

void ResourceEntryForm::SaveData(const ResourceEntry& entry) {
  ErrTrap::Guarded(Location(QStringLiteral("SaveData")), [&] {
    resource_->SetResourceID(entry.id);
    resource_->Description = entry.description;
    resource_->SetDepartment(entry.department);
    resource_->SetTitle(entry.title);
    resource_->SetBurdenedRate(entry.burdenedRate);
    resource_->SetOvertimeRate(entry.overtimeRate);
    resource_->SetOffDayRate(entry.offDayRate);
    resource_->SetHolidayRate(entry.holidayRate);
    resource_->SetShift(entry.shift);
    for (int kind = 0; kind < WorkdaysFrame::kDayKinds; ++kind) resource_->SetWorkDay(kind, entry.workDay[kind]);
    // A resource the plan only named, now described by the user, is the plan's own.
    resource_->SetPlaceholder(false);
    // The template is marked dirty, not the resource.
    template_->SetDirty(true);
  });
}

void ResourceEntryForm::FinishAdd() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishAdd")));
  // Joining sizes the resource's fields to the template's journals; the ID files it.
  guard([&] { resource_->SetTemplate(template_); });
  guard([&] { SaveData(entry_); });
  // The template tree is restarted so the new resource appears in it.
  guard([] { Forms::StartForm(QStringLiteral("TemplateTreeForm"), "Start"); });
  guard([&] { Close(); });
}

void ResourceEntryForm::FinishModify() {
  ErrTrap::Guard guard(Location(QStringLiteral("FinishModify")));
  // Compared exactly, before anything is stored: "sales" for "Sales" moves the node as well.
  bool departmentChanged = false;
  guard([&] { departmentChanged = entry_.department != resource_->Department(); });
  guard([&] { SaveData(entry_); });
  guard([&] {
    if (departmentChanged) {
      // A department change restarts the whole template tree rather than editing one node.
      Forms::StartForm(QStringLiteral("TemplateTreeForm"), "Start");
    } else if (QTreeWidgetItem* node = Common::DragNode()) {
      // The node shows, and finds, the resource under its new ID.
      node->setText(0, resource_->BuildNodeText());
      node->setData(0, TreeView::TagRole, resource_->Tag());
    }
  });
  guard([&] { Close(); });
}

void ResourceEntryForm::RateCalculatorCommand_Click() {
  ErrTrap::Guarded(ErrTrap::Handler(Location(QStringLiteral("RateCalculatorCommand_Click"))), [&] {
    auto* calculator = qobject_cast<RateCalculatorForm*>(Forms::Load(QStringLiteral("RateCalculatorForm")));
    TRAP_ASSERT(calculator != nullptr, "the rate calculator is registered with the dialogs");
    // The calculator receives the four rate boxes in the order burdened, overtime, off-day,
    // holiday.
    calculator->Start({burdenedRateText_, overtimeRateText_, offDayRateText_, holidayRateText_});
  });
}
