"""The words the route tools type, as (class, value) the way the vocabulary has them."""

WORDS = {
    **{w: (0, v) for w, v in dict(
        east=43, west=44, north=45, south=46, ne=47, se=48, sw=49, nw=50, up=29,
        down=30, depression=63, plugh=65, xyzzy=62, plover=71, climb=56, e=43,
        w=44, n=45, s=46, u=29, d=30, cross=69, over=41).items()},
    **{w: (1, v) for w, v in dict(
        keys=1, lamp=2, grate=3, cage=4, rod=5, bird=8, door=9, pillow=10,
        clam=14, magazine=16, food=19, bottle=20, water=21, oil=22, plant=24,
        axe=28, dragon=31, troll=33, bear=35, gold=50, diamonds=51, silver=52,
        jewelry=53, coins=54, chest=55, eggs=56, trident=57, vase=58, emerald=59,
        pyramid=60, pearl=61, rug=62, spices=63, chain=64).items()},
    **{w: (2, v) for w, v in dict(
        take=1, drop=2, open=4, unlock=4, nothing=5, on=7, off=8, wave=9, kill=12,
        pour=13, throw=17, feed=21, fill=22, blast=23, score=24, fee=25, fie=25,
        foe=25, foo=25).items()},
}
FEE = dict(fee=1, fie=2, foe=3, foo=4)
