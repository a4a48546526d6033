# Empty dependencies file for kit_window.
# This may be replaced when dependencies are built.
