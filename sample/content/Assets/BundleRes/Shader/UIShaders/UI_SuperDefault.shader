# The interface's one shader. The player draws with a program of its own; what it takes from a
# material made of this shader is its keywords: GRAY_ON (greyed), DARK_ON (darkened) and _OutLine
# (outlined).
keywords GRAY_ON DARK_ON _OutLine
