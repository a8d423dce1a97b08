/*
 * Checks both panel references before binding either, so a missing one throws a DataError with the
 * object's path and leaves neither bound here.
 */
#include "shell/main_installer.h"

#include "platform/data_error.h"

void MainInstaller::InstallBindings(platform::Container& container) {
  if (!PopUpPanel)
    throw platform::DataError(object().Path() +
                              ": MainInstaller.PopUpPanel: the reference is missing");
  if (!InputPanel)
    throw platform::DataError(object().Path() +
                              ": MainInstaller.InputPanel: the reference is missing");
  container.Bind(PopUpPanel);
  container.Bind(InputPanel);
}
