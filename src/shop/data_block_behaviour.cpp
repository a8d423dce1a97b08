/*
 * Draws a shop entry into a row's widgets and passes button presses on to that entry. Init binds
 * the entry and SetData redraws everything from one fresh UpgradeData record. A press does not
 * redraw the row, so the row's owner has to call UpdateData when the balance or the entry changes.
 */
#include "shop/data_block_behaviour.h"

#include <string>

#include "platform/core/scene_object.h"

void DataBlockBehaviour::OnEnabled() {
  _clicked = _buyButton->OnClick.Subscribe([this] { OnButtonClick(); });
}

platform::SceneObject* DataBlockBehaviour::LevelBadge() const {
  return _levelText->Object().Parent();
}

void DataBlockBehaviour::Init(IUpgradable* upgradable) {
  _upgradable = upgradable;
  SetData();
}

void DataBlockBehaviour::SetData() {
  // Without an entry the texts and the icon keep what they last showed; only the button and the
  // requirement picture change.
  if (!_upgradable) {
    _buyButton->interactable = false;
    ShowRequirement("");
    return;
  }
  const UpgradeData record = _upgradable->GetUpgradeData();
  ShowRequirement(record.Requires);
  _nameText->SetText(record.Name);
  _buyButton->interactable = _upgradable->CanUpgrade();
  _costText->SetText("$" + std::to_string(record.Cost));
  _iconImage->sprite = record.Icon;
  // An entry with a check mark swaps the button for the mark once it is open. Any other entry
  // keeps its button, and at level 5 of 5 the price written above is replaced by MAX.
  if (record.NeedCheckMark) {
    _buyButton->Object().SetActive(!record.IsOpen);
    _checkMarkImage->Object().SetActive(record.IsOpen);
  } else {
    _checkMarkImage->Object().SetActive(false);
    _buyButton->Object().SetActive(true);
    // A level restored above its ceiling is exhausted too.
    if (record.CurrentLevel >= record.MaxLevel) _costText->SetText("MAX");
  }
  if (platform::SceneObject* badge = LevelBadge()) {
    badge->SetActive(record.NeedLevelText);
    if (record.NeedLevelText) _levelText->SetText(std::to_string(record.CurrentLevel));
  }
}

void DataBlockBehaviour::ShowRequirement(const std::string& picture) {
  if (!_requirementImage) return;
  _requirementImage->sprite = picture;
  _requirementImage->Object().SetActive(!picture.empty());
}

bool DataBlockBehaviour::CanUpgrade() const { return _upgradable && _upgradable->CanUpgrade(); }

void DataBlockBehaviour::OnButtonClick() {
  if (_upgradable) _upgradable->Upgrade();
}
