"""Makers of the game's authored content: arenas, car models, car settings, drivers, effects.

Run tools/make_content.py to write everything under content/; the files it writes are
committed, so the game never needs Python to run.
"""
