# Which folders of src/ the sources of each folder may include ("folder/...").
# The subsystems stand on the foundation, the shared records, the device link
# and the user-interface kit; a subsystem reaches another only where it needs
# it, and the composition (program/) reaches everything. No two folders may
# include each other; check_folder_includes.cmake refuses such rules.
set(folder_rules_app         app)
set(folder_rules_state       app state)
set(folder_rules_link        app state link)
set(folder_rules_ui          app state link ui)
set(folder_rules_mainwindow  app state link ui services mainwindow)
set(folder_rules_services    app state link ui services)
set(folder_rules_tuning      app state link ui tuning)
set(folder_rules_settings    app state link ui settings)
set(folder_rules_configfiles app state link ui services configfiles)
set(folder_rules_remote      app state link ui remote)
set(folder_rules_program     app state link ui mainwindow services tuning settings configfiles remote program)

